#include "importer/BrenmoorProjectLoader.h"

#include "importer/BrenmoorProjectManager.h"
#include "importer/gen2010/SceneryProjectManager.h"
#include "importer/gen2013/SceneryProjectManager.h"

#include <CoreConstants.h>
#include <CoreServiceManager.h>
#include <ElementType.h>
#include <ElementsFilter.h>
#include <Link.h>
#include <Node.h>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// One import at a time in a working directory, where its work files have fixed names: an
// exclusive lock on the directory itself, so no extra file is left, released by closing its
// descriptor on every way out. Imports in other directories are not held up. Where the
// directory cannot be locked at all (no read permission, a file system without locks) the
// import runs unlocked, as it did before.
class WorkingDirectoryLock {
public:
    explicit WorkingDirectoryLock(const std::string& operation) : fd(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) == 0) return;
        const int error = errno;
        ::close(fd);
        fd = -1;
        if (error == EWOULDBLOCK)
            throw std::runtime_error(operation + ": another import is running in this working directory");
    }
    ~WorkingDirectoryLock() {
        if (fd >= 0) ::close(fd);
    }
    WorkingDirectoryLock(const WorkingDirectoryLock&) = delete;
    WorkingDirectoryLock& operator=(const WorkingDirectoryLock&) = delete;

private:
    int fd;
};

// A database path that names anything but a regular file (a directory, a FIFO, a device, a
// socket) is no project; a FIFO would even block the programs for ever. A symbolic link is judged
// by the file it leads to, as the programs open it. A path that cannot be looked at (missing, no
// permission) is left to the programs, which say why they cannot read it.
bool isNoProjectFile(const std::string& databaseFile) {
    struct stat status;
    return ::stat(databaseFile.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

// The database access lives for one import and is released on every way out, so its work files
// and database path never outlive the import. The lock comes first: a second import in the
// directory stops before it touches the first one's database access or files.
template <class Driver>
SceneryProjectManagerRet runImport(const std::string& operation, const std::string& apiExecutable,
                                   const std::string& databaseFile, std::function<bool (long, long)> progress) {
    const WorkingDirectoryLock lock(operation);
    if (isNoProjectFile(databaseFile)) return importResult(2);
    try {
        BrenmoorProjectManager::getInstance(databaseFile)->setApiExecutable(apiExecutable);
        SceneryProjectManagerRet result = Driver::load(progress);
        if (result.code == 3) BrenmoorProjectLoader::transformBirectionalLinks(result.scenario);
        BrenmoorProjectManager::cleanInstance();
        return result;
    } catch (...) {
        BrenmoorProjectManager::cleanInstance();
        throw;
    }
}
}  // namespace

SceneryProjectManagerRet BrenmoorProjectLoader::load2013(const std::string& apiExecutable,
                                                         const std::string& databaseFile,
                                                         std::function<bool (long, long)> progress) {
    return runImport<Brenmoor2013::SceneryProjectManager>("BrenmoorProjectLoader::load2013", apiExecutable, databaseFile,
                                                         std::move(progress));
}

SceneryProjectManagerRet BrenmoorProjectLoader::load2010(const std::string& apiExecutable,
                                                         const std::string& databaseFile,
                                                         std::function<bool (long, long)> progress) {
    return runImport<Brenmoor2010::SceneryProjectManager>("BrenmoorProjectLoader::load2010", apiExecutable, databaseFile,
                                                         std::move(progress));
}

// The pairs are found first and retyped afterwards. Each node's list is copied before deleting
// from it; a link from a reservoir to itself has no opposite link; and a survivor that a later
// pair deleted (a reservoir with two links back) is no longer in the scenario, so it is skipped.
void BrenmoorProjectLoader::transformBirectionalLinks(std::shared_ptr<Scenario> scenario) {
    const std::vector<std::shared_ptr<Element>> reservoirs =
        ElementsFilter::filterByType(scenario->getElements(), reservoirTypeSet);
    std::vector<std::shared_ptr<Link>> survivors;
    for (const std::shared_ptr<Element>& element : reservoirs) {
        const std::shared_ptr<Node> reservoir = std::dynamic_pointer_cast<Node>(element);
        if (!reservoir) continue;
        const std::vector<std::shared_ptr<Link>> leaving = reservoir->getDownstreamLinks();
        for (const std::shared_ptr<Link>& link : leaving) {
            const std::shared_ptr<Node> downstream = link->downstream.lock();
            if (!downstream || downstream->elementType.getCode() != ElementType::Reservoir) continue;
            if (downstream->id == reservoir->id) continue;
            const std::vector<std::shared_ptr<Link>> back = downstream->getDownstreamLinks();
            for (const std::shared_ptr<Link>& returnLink : back) {
                const std::shared_ptr<Node> end = returnLink->downstream.lock();
                if (end && end->id == reservoir->id) {
                    survivors.push_back(link);
                    CoreServiceManager::deleteElementNoDatabase(scenario, returnLink);
                    break;
                }
            }
        }
    }
    for (const std::shared_ptr<Link>& link : survivors) {
        if (scenario->getElement(link->id) != link) continue;
        CoreServiceManager::changeLinkTypeNoDatabase(link, ElementType::ArtificialLink, scenario);
        const std::shared_ptr<Link> changed = std::dynamic_pointer_cast<Link>(scenario->getElement(link->id));
        if (changed) changed->setIsBidirectional(true);
    }
}
