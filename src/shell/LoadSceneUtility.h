/*
 * Gives callers static functions and named constants for changing scenes, so they need no
 * reference to the loader object.
 */
#pragma once
// Scene names and loading behind the loading screen.
#include <string>

namespace mh {

struct LoadSceneUtility {
  static inline const std::string Brimtoll = "Brimtoll";
  static inline const std::string Quorvale = "Quorvale";
  static inline const std::string QuorvaleMode = "QuorvaleMode";
  static inline const std::string Fennwick = "Fennwick";
  static inline const std::string Dallowmere = "Dallowmere";
  static inline const std::string MainMenu = "MainMenu";
  static inline const std::string Splash = "Splash";

  static void LoadScene(const std::string& sceneName);
  static void ReloadCurrentScene();
  // Empty without a manager; otherwise the name last requested from it, which may still be
  // loading.
  static std::string CurrentSceneName();
};

}  // namespace mh
