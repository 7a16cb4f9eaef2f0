// Every test program runs its windows where no display is needed (Qt's
// offscreen platform; Win32 windows need none), unless a test starts a
// display of its own.

#include "platform/Application.h"
#include "tests/support/NeedsAPage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

void SetEnvironment(const char* AName, const std::string& AValue) {
#ifdef _WIN32
    _putenv_s(AName, AValue.c_str());
#else
    setenv(AName, AValue.c_str(), 1);
#endif
}

bool Unset(const char* AName) {
    const char* value = std::getenv(AName);
    return value == nullptr || *value == '\0';
}

std::vector<std::string>& PatternsNeedingAPage() {
    static std::vector<std::string> patterns;
    return patterns;
}

// Under node, the cases that need a page are left out of whatever filter
// the run was given.
void LeaveOutWhatNeedsAPage() {
#ifdef __EMSCRIPTEN__
    const bool page = EM_ASM_INT({ return typeof document == "undefined" ? 0 : 1; });
    const std::string leftOut = SuitesThatNeedAPage();
    if (page || leftOut.empty())
        return;
    std::string filter = GTEST_FLAG_GET(filter);
    filter += (filter.find('-') == std::string::npos ? "-" : ":") + leftOut;
    GTEST_FLAG_SET(filter, filter);
#endif
}

} // namespace

bool NeedsAPage(const char* APattern) {
    PatternsNeedingAPage().push_back(APattern);
    return true;
}

std::string SuitesThatNeedAPage() {
    std::string joined;
    for (const std::string& pattern : PatternsNeedingAPage())
        joined += (joined.empty() ? "" : ":") + pattern;
    return joined;
}

int main(int argc, char** argv) {
    if (Unset("QT_QPA_PLATFORM"))
        SetEnvironment("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime folder; CI machines may have none.
    if (Unset("XDG_RUNTIME_DIR")) {
        namespace fs = std::filesystem;
        const fs::path runtime = fs::temp_directory_path() / "kobblet-tests-runtime";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        SetEnvironment("XDG_RUNTIME_DIR", runtime.string());
    }
    ::testing::InitGoogleTest(&argc, argv);
    LeaveOutWhatNeedsAPage();
    int result = 0;
    {
        int systemArgc = 1;
        TApplication application(systemArgc, argv);
        result = RUN_ALL_TESTS();
    }
    // A browser's runtime forgets what main returns once a test has waited
    // for the page (a modal box), so the result is handed to exit.
    std::exit(result);
}
