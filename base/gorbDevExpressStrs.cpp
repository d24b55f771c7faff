/*
 * Installs Spanish replacement texts into the widget library, one table per routine, resolving
 * each text when its routine runs. The editors' routine also loads Qt's own translation, whose
 * translator is shared through one guarded pointer, so it is loaded once and can be taken out
 * again.
 */
#include "base/gorbDevExpressStrs.h"

#include "base/gorbDevExpressStrsTablas.h"
#include "platform/widgets/UiTexts.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QTranslator>

namespace {

template <size_t N>
void install(const std::array<PlatformText, N>& table)
{
    for (const PlatformText& t : table)
        widgets::setUiText(QString::fromLatin1(t.key), t.text.text());
}

QPointer<QTranslator>& qtTranslator()
{
    // The guarded pointer turns null by itself when the application, the translator's parent,
    // destroys it; a later application can then install its own.
    static QPointer<QTranslator> translator;
    return translator;
}

void installQtSpanish()
{
    if (qtTranslator() || !QCoreApplication::instance())
        return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    qtTranslator() = translator;
    if (translator->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

} // namespace

void TraduceTextosRejilla()
{
    install(TextosRejilla);
}

void TraduceTextosFiltro()
{
    install(TextosFiltro);
}

void TraduceTextosEditores()
{
    install(TextosEditores);
    installQtSpanish();
}

void TraduceTextosBarras()
{
    install(TextosBarras);
}

void TraduceTextosPivot()
{
    install(TextosPivot);
}

void TraduceTextosImpresion()
{
    install(TextosImpresion);
}

void TraduceTextosPlataforma()
{
    TraduceTextosRejilla();
    TraduceTextosFiltro();
    TraduceTextosEditores();
    TraduceTextosBarras();
    TraduceTextosPivot();
    TraduceTextosImpresion();
}

void removeQtSpanishTranslations()
{
    if (QTranslator* t = qtTranslator()) {
        QCoreApplication::removeTranslator(t);
        t->deleteLater();
        // Cleared at once because deleteLater waits for the event loop: an install straight after
        // this must find the pointer null.
        qtTranslator() = nullptr;
    }
}
