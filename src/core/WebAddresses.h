#pragma once
// The addresses the program opens in the browser or with the desktop's document viewer, in
// one place. They open through the desktop seam (desktop::seam().openUrl).
//
//   if (!desktop::seam().openUrl(QLatin1String(web::kProductSite))) ...
#include <cstring>

namespace web {

// The product's own pages.
inline constexpr const char *kProductSite = "https://qova-admin.example/";
inline constexpr const char *kSupportForum = "https://qova-admin.example/forum/";
inline constexpr const char *kDownloads = "https://qova-admin.example/downloads/";

// The database vendors' reference pages that the object lists' pop-ups and the table creator's
// help button open.
enum class ReferenceTopic { CreateView,
                            CreateTable,
                            CreateProcedure };

struct ReferencePages {
    const char *family; // the family text ("mysql", "postgresql", "firebird", "sqlite")
    const char *view;
    const char *table;
    const char *procedure; // nullptr: the vendor has no such page
};

inline constexpr ReferencePages kReferencePages[] = {
    {"mysql", "https://dev.mysql.com/doc/refman/5.6/en/create-view.html",
     "https://dev.mysql.com/doc/refman/5.5/en/create-table.html",
     "https://dev.mysql.com/doc/refman/5.6/en/create-procedure.html"},
    {"postgresql", "https://www.postgresql.org/docs/9.2/sql-createview.html",
     "https://www.postgresql.org/docs/9.2/sql-createtable.html",
     "https://www.postgresql.org/docs/9.2/sql-createfunction.html"},
    {"firebird", "https://firebirdsql.org/refdocs/langrefupd25-ddl-view.html",
     "https://firebirdsql.org/refdocs/langrefupd25-ddl-table.html",
     "https://firebirdsql.org/refdocs/langrefupd25-ddl-procedure.html"},
    {"sqlite", "https://www.sqlite.org/lang_createview.html", "https://www.sqlite.org/lang_createtable.html", nullptr},
};

// The page of the topic for the family; nullptr for a family or topic without one.
inline const char *referencePage(const char *family, ReferenceTopic topic)
{
    for (const ReferencePages &pages : kReferencePages) {
        if (std::strcmp(pages.family, family) != 0)
            continue;
        switch (topic) {
        case ReferenceTopic::CreateView: return pages.view;
        case ReferenceTopic::CreateTable: return pages.table;
        case ReferenceTopic::CreateProcedure: return pages.procedure;
        }
    }
    return nullptr;
}

} // namespace web
