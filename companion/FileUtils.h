#pragma once

#include <string>

// File-system helpers of the experiment classes. Safe to call from several threads at once.
class FileUtils {
public:
    // 1 when path names an existing file or directory, 0 otherwise (also for a null path).
    static int existsPath(const char* path);

    // Creates the directory path with every missing parent. A directory that is there already, or
    // that another thread or process creates meanwhile, counts as created. Gives 0 on success; on
    // failure writes "FileUtils.createDirectory: cannot create <path>: <reason>" on standard error
    // and gives -1.
    static int createDirectory(std::string path);
};
