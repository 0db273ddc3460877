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

// The vendors' reference pages for CREATE TABLE (the table creator's help button).
inline constexpr const char *kReferenceCreateTableMySql = "https://dev.mysql.com/doc/refman/5.5/en/create-table.html";
inline constexpr const char *kReferenceCreateTablePostgreSql = "https://www.postgresql.org/docs/9.2/sql-createtable.html";
inline constexpr const char *kReferenceCreateTableFirebird = "https://firebirdsql.org/refdocs/langrefupd25-ddl-table.html";
inline constexpr const char *kReferenceCreateTableSqlite = "https://www.sqlite.org/lang_createtable.html";

// The help file, in the executable's folder.
inline constexpr const char *kHelpFile = "manual.chm";

} // namespace web
