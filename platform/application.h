// The application object: the title rule, the program's icon, the stand-in font families, the
// toolkit's own texts in the user's language, the locale re-read and the last-resort error net.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>

namespace korvessa::platform {

// The title for an executable's file name (without folder): cut at the first '.', every
// character after the first in lower case, the first unchanged.
// Examples: "korvessa" -> "korvessa"; "KORVESSA.EXE" -> "Korvessa"; "a.b.c" -> "a".
QString TitleFromExecutableName(const QString& fileName);

// The title of the running program, from its executable's file name.
QString ApplicationTitle();

class Application : public QApplication {
    Q_OBJECT
  public:
    // Also takes the icon resource ":/MAINICON" as every window's icon, maps the font families
    // of forms to their installed stand-ins (platform/fonts.h), and loads Qt's own translations
    // (qtbase_*.qm) for the user's language, so that the texts Qt supplies follow the system's
    // language as the rest of a desktop does: under ru_RU.UTF-8 a field's context menu offers
    // "В&ставить" where under C.UTF-8 it offers "&Paste".
    Application(int& argc, char** argv);
    ~Application() override;

    // Every event is dispatched inside a net: no exception leaves this function.
    bool notify(QObject* receiver, QEvent* event) override;

    // Cancels the mouse press being dispatched: a button that was about to receive it never sees
    // it, so it is not drawn pressed and no click follows.
    void CancelPressInProgress();

  protected:
    bool event(QEvent* event) override;

  private:
    void LoadToolkitTranslations();

    class PressFilter;
    PressFilter* pressFilter_;
    QPointer<QObject> pressReceiver_;   // the receiver of the mouse press being dispatched
    QPointer<QObject> cancelledPress_;  // the receiver whose press must not arrive
};

}  // namespace korvessa::platform
