#pragma once
// The start page of the main window: the program's features and links while disconnected,
// the current database's and the connection's information while connected.
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <memory>

class LanguageTexts;
namespace Ui {
class StartPage;
}

class StartPage : public QWidget {
    Q_OBJECT
public:
    explicit StartPage(QWidget *parent = nullptr);
    ~StartPage() override;

    // The banner across the top and the logo beside the features.
    void setPictures(const QPixmap &banner, const QPixmap &logo);
    // Connected: the information grids instead of the features and links.
    void showConnected(bool connected);

    // The database grid: the titles and the database's name. The character set and the
    // collation are set apart, as they are read; one not read keeps what its row showed.
    void showDatabase(const QString &name);
    void showDatabaseCharset(const QString &charset);
    void showDatabaseCollation(const QString &collation);
    // The connection grid: the titles, the server's version, the connection's character set
    // and collation.
    void showConnection(const QString &serverVersion, const QString &charset, const QString &collation);
    // Both grids emptied.
    void clearInformation();
    // The database grid's character set and collation ("" while none is shown).
    QString databaseCharset() const;
    QString databaseCollation() const;

    // Sets the page's texts (its tab title included) in the language of `texts`; returns the
    // entries that reached no widget.
    QStringList retranslate(const LanguageTexts &texts);

signals:
    // The links: the user manual, the product's web site, the support forum.
    void manualRequested();
    void webSiteRequested();
    void forumRequested();

private:
    std::unique_ptr<Ui::StartPage> ui;
};
