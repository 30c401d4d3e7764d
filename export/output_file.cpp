// The temporary file is created exclusively, flushed to disk and renamed, so an existing
// picture is replaced only by a complete one.
#include "export/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace lapscheme::render {

namespace {

// A new file next to path, opened for writing; its name is returned in temp_path.
int create_temporary(const std::string& path, std::string& temp_path) {
    // Each name joins the process id and the attempt number. With O_EXCL, open fails with EEXIST
    // when a name is taken, and the next attempt is tried. After 100 taken names it gives up with
    // -1.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp_path = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Any other failure returns at once, leaving errno for the caller's message.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// write may accept fewer bytes than asked, so the loop resumes from done. A write interrupted by a
// signal is retried.
bool write_all(int fd, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(fd, data + done, size - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The steps run in order: write, fsync, close, rename. Each step runs only if all the earlier ones
// succeeded, so the target is replaced only by a complete, flushed file.
bool write_whole(const std::string& path, const char* data, std::size_t size, std::string& error) {
    std::string temp_path;
    const int fd = create_temporary(path, temp_path);
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    int write_errno = 0;
    // errno is saved at once, before close can change it.
    if (!write_all(fd, data, size) || ::fsync(fd) != 0) write_errno = errno;
    // A close failure is recorded only when nothing failed before it, so the error names the first
    // cause.
    if (::close(fd) != 0 && write_errno == 0) write_errno = errno;
    if (write_errno == 0 && std::rename(temp_path.c_str(), path.c_str()) != 0) write_errno = errno;
    if (write_errno != 0) {
        error = "cannot write " + path + ": " + std::strerror(write_errno);
        // After any failure the temporary file is deleted, so nothing is left behind.
        std::remove(temp_path.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool write_file_whole(const std::string& path, const std::vector<std::uint8_t>& bytes,
                      std::string& error) {
    return write_whole(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), error);
}

bool write_file_whole(const std::string& path, std::string_view text, std::string& error) {
    return write_whole(path, text.data(), text.size(), error);
}

// The encoder fills a local buffer. Its reason gets the path in front of it, while
// write_file_whole writes its own message.
bool save_encoded(const std::string& path, const PictureEncoder& encode, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!encode(bytes, error)) {
        error = "cannot write " + path + ": " + error;
        return false;
    }
    return write_file_whole(path, bytes, error);
}

}  // namespace lapscheme::render
