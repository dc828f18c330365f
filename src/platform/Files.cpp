/*
 * Reads, replaces and finds files for the rest of the engine, reporting failure through return
 * values. A write goes to a temporary sibling, is flushed and then renamed over the target, so a
 * reader finds either the old contents or the new. Writes and renames that succeed end by telling
 * one process-wide observer which path changed. Temporaries left by an interrupted write can be
 * cleared by a separate sweep of the directory.
 */
#include "platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng::files {

namespace {

std::string ErrnoText(int number) {
    return std::strerror(number);
}

void SetError(std::string* error, const std::string& text) {
    if (error) {
        *error = text;
    }
}

// Writes every byte, riding out short writes and signals.
bool WriteAll(int fd, std::string_view contents) {
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// A bare name such as "save.json" has no parent part, so "." stands in to give SyncDirectory
// something it can open.
std::string ParentDirectory(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) {
        return ".";
    }
    return parent.string();
}

// The rename is only durable once the directory itself reaches the disk. Some file systems
// refuse fsync on directories; the data is already safe then, so that is not a failure.
void SyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    ::fsync(fd);
    ::close(fd);
}

// The function-local static is built on first use, so an observer can be set even while other
// globals are still being initialised.
std::function<void(const std::string&)>& ChangeObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

void Changed(const std::string& path) {
    if (ChangeObserver()) {
        ChangeObserver()(path);
    }
}

}  // namespace

void SetChangeObserver(std::function<void(const std::string& path)> observer) {
    ChangeObserver() = std::move(observer);
}

std::optional<std::string> ReadText(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    while (true) {
        const size_t got = std::fread(buffer, 1, sizeof(buffer), file);
        text.append(buffer, got);
        // A short read means either the end of the file or an error; ferror tells them apart
        // below. An empty file gives an empty string, not nullopt.
        if (got < sizeof(buffer)) {
            break;
        }
    }
    // A directory opens fine on Linux and only fails on the first read.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        return std::nullopt;
    }
    return text;
}

bool WriteTextAtomic(const std::string& path, std::string_view contents, std::string* error) {
    // The temporary sits beside the target because rename replaces atomically only within one file
    // system. The name is fixed per path, so two simultaneous writers of one path would share it.
    const std::string temp = path + kTemporarySuffix;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "cannot create " + temp + ": " + ErrnoText(errno));
        return false;
    }
    if (!WriteAll(fd, contents)) {
        // Saved first, because close and unlink may overwrite errno before the message is built.
        const int number = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        SetError(error, "cannot write " + temp + ": " + ErrnoText(number));
        return false;
    }
    // The data must reach the disk before the rename; otherwise a power cut could leave the final
    // name pointing at incomplete contents.
    if (::fsync(fd) != 0) {
        const int number = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        SetError(error, "cannot flush " + temp + " to disk: " + ErrnoText(number));
        return false;
    }
    if (::close(fd) != 0) {
        const int number = errno;
        ::unlink(temp.c_str());
        SetError(error, "cannot close " + temp + ": " + ErrnoText(number));
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int number = errno;
        ::unlink(temp.c_str());
        SetError(error, "cannot replace " + path + ": " + ErrnoText(number));
        return false;
    }
    // From here the new contents are in place, so nothing below can turn the result into a
    // failure. The observer runs last and can already read the new file.
    SyncDirectory(ParentDirectory(path));
    Changed(path);
    return true;
}

std::vector<std::string> RemoveStaleTemporaries(const std::string& dir) {
    const std::string suffix = std::string(".json") + kTemporarySuffix;
    std::vector<std::string> removed;
    std::error_code code;
    // The error-code overloads keep a missing or unreadable directory from throwing: the loop just
    // ends, with whatever was removed so far.
    for (std::filesystem::directory_iterator it(dir, code), end; !code && it != end; it.increment(code)) {
        const std::string name = it->path().filename().string();
        // The name must be longer than the suffix, so a file called exactly the suffix stays, as
        // do temporaries of files that are not .json.
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        std::error_code typeCode;
        if (!it->is_regular_file(typeCode)) {
            continue;
        }
        if (::unlink(it->path().c_str()) == 0) {
            removed.push_back(it->path().string());
        }
    }
    return removed;
}

bool Exists(const std::string& path) {
    std::error_code code;
    return std::filesystem::exists(path, code);
}

std::optional<std::uintmax_t> FileSize(const std::string& path) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code) {
        return std::nullopt;
    }
    return size;
}

bool MakeDirectories(const std::string& path) {
    std::error_code code;
    std::filesystem::create_directories(path, code);
    // create_directories returns false when the directory already exists, so success is judged by
    // what is there afterwards.
    return std::filesystem::is_directory(path, code);
}

bool Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    Changed(to);
    return true;
}

std::string Join(const std::string& dir, const std::string& name) {
    if (dir.empty()) {
        return name;
    }
    std::string_view head = dir;
    // Stops at one character so the root survives: "/" and "a" give "/a", while "data//" and "/a"
    // give "data/a".
    while (head.size() > 1 && head.back() == '/') {
        head.remove_suffix(1);
    }
    std::string_view tail = name;
    while (!tail.empty() && tail.front() == '/') {
        tail.remove_prefix(1);
    }
    std::string joined(head);
    if (joined.back() != '/') {
        joined += '/';
    }
    joined += tail;
    return joined;
}

}  // namespace eng::files
