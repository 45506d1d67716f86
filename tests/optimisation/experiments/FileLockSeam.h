#pragma once

// A test seam at the C library's fcntl: lets a test refuse whole-file write locks as a file system
// without locks does (an NFS mount without its lock service: ENOLCK). It lies in the test program
// only (FileLockSeam.cpp defines fcntl, which comes before the C library's and the sanitizers' in
// symbol lookup); the code under test is not changed or told. Unarmed, every call passes straight on.
namespace kovatest {
class FileLockSeam {
public:
    // From now on every F_OFD_SETLKW fails with `error`.
    explicit FileLockSeam(int error);
    // Disarms the seam.
    ~FileLockSeam();

    FileLockSeam(const FileLockSeam&) = delete;
    FileLockSeam& operator=(const FileLockSeam&) = delete;
};
}  // namespace kovatest
