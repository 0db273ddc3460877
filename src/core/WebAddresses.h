#pragma once
// The addresses the program opens in the browser or with the desktop's document viewer, in
// one place. They open through the desktop seam (desktop::seam().openUrl).
//
//   if (!desktop::seam().openUrl(QLatin1String(web::kProductSite))) ...
namespace web {

// The product's own pages.
inline constexpr const char *kProductSite = "https://qova-admin.example/";
inline constexpr const char *kSupportForum = "https://qova-admin.example/forum/";
inline constexpr const char *kDownloads = "https://qova-admin.example/downloads/";

// The help file, in the executable's folder.
inline constexpr const char *kHelpFile = "manual.chm";

} // namespace web
