#pragma once
#include <string_view>

namespace carrom {

// The names of the platform calls behind the folder sources.
struct AndroidFolderConstants {
    // The engine's player activity class, whose static field holds the running activity.
    static constexpr std::string_view playerClass = "org.libsdl.app.SDLActivity";
    static constexpr std::string_view activityStaticField = "currentActivity";
    static constexpr std::string_view applicationInfoField = "applicationInfo";
    static constexpr std::string_view dataDirField = "dataDir";
    static constexpr std::string_view getAbsolutePathMethod = "getAbsolutePath";
    static constexpr std::string_view getFilesDirMethod = "getFilesDir";
    static constexpr std::string_view getCacheDirMethod = "getCacheDir";
    static constexpr std::string_view getExternalFilesDirMethod = "getExternalFilesDir";
    static constexpr std::string_view getExternalCacheDirMethod = "getExternalCacheDir";
    static constexpr std::string_view getPackageManagerMethod = "getPackageManager";
    static constexpr std::string_view getPackageNameMethod = "getPackageName";
    static constexpr std::string_view getPackageInfoMethod = "getPackageInfo";
};

}  // namespace carrom
