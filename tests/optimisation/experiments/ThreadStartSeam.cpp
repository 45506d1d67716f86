/*
 * Replaces pthread_create and pthread_join in the test binary so a test can let a set number of
 * thread starts through and then refuse the next ones with EAGAIN, and can learn when a join
 * begins after such a refusal. Both functions forward to the next definition found through dlsym.
 * A ThreadStartSeam arms the shared state on construction and disarms it on destruction; while
 * armed, a refusal first waits until holdTask has been called holdsBeforeRefusal times or 60
 * seconds pass. All state sits behind one mutex and one condition variable, which every change
 * notifies.
 */
#include "tests/optimisation/experiments/ThreadStartSeam.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>

namespace {
struct SeamState {
    std::mutex mutex;
    std::condition_variable changed;
    bool isArmed = false;
    int startsLeft = 0;
    int holdsBeforeRefusal = 0;
    int holds = 0;
    int refusals = 0;
    bool hasJoinBegunAfterARefusal = false;
};

// Never destroyed: threads may start or join after the static objects are gone.
SeamState& state() {
    // Deliberately leaked, so a late thread start or join never touches a destroyed mutex.
    static SeamState* seam = new SeamState;
    return *seam;
}

using CreateFunction = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
using JoinFunction = int (*)(pthread_t, void**);

// The next definition in lookup order: the sanitizer's interceptor or the C library's function.
template <class Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" int pthread_create(
    pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*), void* argument) noexcept {
    // Resolved once, on the first call; static initialization of a local is thread-safe in C++.
    static const CreateFunction create = next<CreateFunction>("pthread_create");
    SeamState& seam = state();
    {
        std::unique_lock<std::mutex> lock(seam.mutex);
        if (seam.isArmed) {
            if (seam.startsLeft == 0) {
                // Bounded, so that a runner that never hands out a task fails its test instead of hanging.
                seam.changed.wait_for(
                    lock, std::chrono::seconds(60), [&] { return seam.holds >= seam.holdsBeforeRefusal; });
                // Counted even when the wait timed out, so a test that never held a task still
                // sees its refusal.
                ++seam.refusals;
                seam.changed.notify_all();
                return EAGAIN;
            }
            --seam.startsLeft;
        }
    }
    // Called after the lock is released, so a starting thread never waits on the seam's mutex.
    return create(thread, attributes, start, argument);
}

extern "C" int pthread_join(pthread_t thread, void** result) {
    static const JoinFunction join = next<JoinFunction>("pthread_join");
    SeamState& seam = state();
    {
        std::lock_guard<std::mutex> lock(seam.mutex);
        // Only joins after a refusal while armed are recorded, so joins from earlier threads do
        // not count.
        if (seam.isArmed && seam.refusals > 0) {
            seam.hasJoinBegunAfterARefusal = true;
            seam.changed.notify_all();
        }
    }
    return join(thread, result);
}

namespace kovatest {
// Rearming resets every counter, so each seam starts from zero refusals and holds.
ThreadStartSeam::ThreadStartSeam(int starts, int holdsBeforeRefusal) {
    SeamState& seam = state();
    std::lock_guard<std::mutex> lock(seam.mutex);
    seam.isArmed = true;
    seam.startsLeft = starts;
    seam.holdsBeforeRefusal = holdsBeforeRefusal;
    seam.holds = 0;
    seam.refusals = 0;
    seam.hasJoinBegunAfterARefusal = false;
}

// Only disarms; the counters keep their values.
ThreadStartSeam::~ThreadStartSeam() {
    SeamState& seam = state();
    std::lock_guard<std::mutex> lock(seam.mutex);
    seam.isArmed = false;
}

void ThreadStartSeam::holdTask() {
    SeamState& seam = state();
    std::lock_guard<std::mutex> lock(seam.mutex);
    ++seam.holds;
    seam.changed.notify_all();
}

// Returns false when the patience runs out with no join having begun after a refusal.
bool ThreadStartSeam::waitForTheJoins(std::chrono::seconds patience) {
    SeamState& seam = state();
    std::unique_lock<std::mutex> lock(seam.mutex);
    return seam.changed.wait_for(lock, patience, [&] { return seam.hasJoinBegunAfterARefusal; });
}

int ThreadStartSeam::refusals() {
    SeamState& seam = state();
    std::lock_guard<std::mutex> lock(seam.mutex);
    return seam.refusals;
}
}  // namespace kovatest
