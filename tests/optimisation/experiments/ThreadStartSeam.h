#pragma once

#include <chrono>

// A test seam at the thread library: lets a test refuse thread starts, as the system does when it
// has no thread left for the user, and see when a join begins. It lies in the test program only
// (ThreadStartSeam.cpp defines pthread_create and pthread_join, which std::thread calls and which
// come before the C library's and the sanitizers' in symbol lookup); the code under test is not
// changed or told. Unarmed, every call passes straight on, so the other tests of the program are
// not affected. Independent of other processes: nothing counts the user's threads.
namespace kovatest {
class ThreadStartSeam {
public:
    // From now on the first `starts` thread starts pass and every later one fails with EAGAIN.
    // A refusal first waits until holdTask() has been called `holdsBeforeRefusal` times (0: at
    // once; at most a minute).
    ThreadStartSeam(int starts, int holdsBeforeRefusal = 0);
    // Disarms the seam: every start passes again.
    ~ThreadStartSeam();

    // Called by a worker thread that holds a task: counts it for a waiting refusal.
    static void holdTask();
    // Waits until a start has been refused and a join has begun since (the runner has given up
    // starting workers and waits for the started ones). False when that does not happen within
    // the time given.
    static bool waitForTheJoins(std::chrono::seconds patience);
    // Thread starts refused since the seam was armed.
    static int refusals();

    ThreadStartSeam(const ThreadStartSeam&) = delete;
    ThreadStartSeam& operator=(const ThreadStartSeam&) = delete;
};
}  // namespace kovatest
