#include <FileUtils.h>

#include <filesystem>
#include <iostream>
#include <system_error>

namespace fs = std::filesystem;

int FileUtils::existsPath(const char* path) {
    if (path == nullptr) {
        return 0;
    }
    std::error_code error;
    return fs::exists(fs::status(path, error)) ? 1 : 0;
}

int FileUtils::createDirectory(std::string path) {
    if (path.empty()) {
        std::cerr << "FileUtils.createDirectory: cannot create " << path << ": empty path" << std::endl;
        return -1;
    }
    // One level at a time, so that a level another thread has just made is taken as done
    // instead of failing the whole path.
    fs::path partial;
    for (const fs::path& level : fs::path(path)) {
        partial /= level;
        if (level.empty()) {
            continue;  // the empty last element of a path ending in "/"
        }
        std::error_code error;
        fs::create_directory(partial, error);
        std::error_code ignored;
        if (error && !fs::is_directory(partial, ignored)) {
            std::cerr << "FileUtils.createDirectory: cannot create " << path << ": " << error.message()
                      << std::endl;
            return -1;
        }
    }
    return 0;
}
