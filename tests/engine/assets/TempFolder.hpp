/*
 * Gives tests real files to work on: the constructor creates the folder, Write fills it, Path
 * hands it to the code under test and the destructor deletes it. Whatever reads from the folder
 * has to finish before this object goes.
 */
#pragma once
// A scratch folder under the system temp folder, unique per test, removed with everything in it.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>

namespace atelier::test {
class TempFolder {
public:
    explicit TempFolder(std::string_view tag) {
        // The process id separates test programs running at once, the counter separates folders
        // within one process, and the random number guards against leftovers of an earlier process
        // with the same id.
        static std::atomic<int> counter{0};
        std::random_device seed;
        m_path = std::filesystem::temp_directory_path() /
                 ("atelier-" + std::string(tag) + "-" + std::to_string(::getpid()) + "-" +
                  std::to_string(counter++) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        // The filesystem operations below report through ec, so a failed cleanup does not throw
        // out of the destructor.
        std::error_code ec;
        // A test may have made part of the tree read-only.
        for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ec);
        // The walk visits only what is inside the folder, so the root needs its own call; its
        // entries cannot be removed without write permission on it.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    // Two copies would both delete the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& rel) const { return m_path / rel; }

    // Writes a file (folders made as needed) and returns its path.
    std::filesystem::path Write(const std::filesystem::path& rel, std::string_view bytes) const {
        auto file = m_path / rel;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the bytes are
        // written out before the path is returned.
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    // A file that cannot be opened gives an empty string, just like an empty file.
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path m_path;
};
} // namespace atelier::test
