#pragma once
// A fresh folder under the system's temporary folder, removed with all it
// holds when the fixture goes, whatever the test did meanwhile.
//
//   engine_test::TempFolder scratch("hm-settings-");
//   writeFile(scratch / "UserDefault.xml", "...");

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine_test {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "hm-test-") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            // Never fall back on a shared folder: the destructor would empty it.
            std::fprintf(stderr, "cannot make a temporary folder from %s\n", pattern.c_str());
            std::abort();
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace engine_test
