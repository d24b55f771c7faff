#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <functional>

// The pieces of the tests that press every button a form with tab sheets shows: the tab sheets to
// visit, the buttons a user can press there, and a witness of what a press left to see.
namespace testsupport {

// What a press left to see: the dialogs and message boxes it opened (each answered, No where it
// asks, and closed) and the windows it left open (closed), but for the windows propia accepts (the
// forms under test).
class TestigoPulsacion {
public:
    explicit TestigoPulsacion(std::function<bool(const QWidget*)> propia) : m_propia(std::move(propia))
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { responde(); });
        m_timer.start(0);
    }
    QStringList vistos;

    // Closes and names the top-level windows that were not there before.
    QStringList cierraNuevas(const QList<QWidget*>& antes)
    {
        QStringList nuevas;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !antes.contains(w) && !m_propia(w)) {
                nuevas.append(QString::fromLatin1(w->metaObject()->className()));
                w->close();
            }
        return nuevas;
    }

private:
    void responde()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || m_pendiente)
            return;
        m_pendiente = true;
        // Queued: closing a dialog may ask in a box of its own, which this timer answers next (Yes
        // while a dialog is being closed, else No).
        QPointer<QWidget> ventana = modal;
        std::function<void()> accion;
        if (auto* caja = qobject_cast<QMessageBox*>(modal)) {
            vistos.append(caja->windowTitle() + QStringLiteral(": ") + caja->text());
            QAbstractButton* boton = caja->button(m_cerrando ? QMessageBox::Yes : QMessageBox::No);
            QPointer<QAbstractButton> pulsar = boton ? boton : caja->buttons().value(0);
            accion = [pulsar] {
                if (pulsar)
                    pulsar->click();
            };
        } else if (auto* dialogo = qobject_cast<QDialog*>(modal)) {
            vistos.append(QString::fromLatin1(dialogo->metaObject()->className()) + u' ' + dialogo->objectName());
            m_cerrando = dialogo;
            accion = [ventana] {
                if (auto* d = qobject_cast<QDialog*>(ventana.data()))
                    d->reject();
            };
        } else {
            vistos.append(QString::fromLatin1(modal->metaObject()->className()));
            accion = [ventana] {
                if (ventana)
                    ventana->close();
            };
        }
        QTimer::singleShot(0, &m_timer, [this, accion] {
            m_pendiente = false;
            accion();
        });
    }
    std::function<bool(const QWidget*)> m_propia;
    QTimer m_timer;
    bool m_pendiente = false;
    QPointer<QWidget> m_cerrando;
};

// The tab sheets (and inner tab sheets) of the page control that show, each as the pages to
// select in turn.
inline QList<QList<QWidget*>> PestanasVisibles(QTabWidget& control)
{
    QList<QList<QWidget*>> out;
    for (int i = 0; i < control.count(); ++i) {
        if (!control.isTabVisible(i) || !control.isTabEnabled(i))
            continue;
        QWidget* pagina = control.widget(i);
        out.append(QList<QWidget*>{pagina});
        for (QTabWidget* interior : pagina->findChildren<QTabWidget*>())
            for (int j = 0; j < interior->count(); ++j)
                if (interior->isTabVisible(j) && interior->isTabEnabled(j))
                    out.append(QList<QWidget*>{pagina, interior->widget(j)});
    }
    return out;
}

// Selects each of the pages in its page control, outer first.
inline void MuestraPaginas(const QList<QWidget*>& paginas)
{
    for (QWidget* pagina : paginas)
        if (auto* control = qobject_cast<QTabWidget*>(pagina->parentWidget() ? pagina->parentWidget()->parentWidget() : nullptr))
            control->setCurrentWidget(pagina);
}

// The buttons of the zones (a header and the page shown) that a user can press now, by name: the
// actions of the tool bars that show and the push buttons.
inline QStringList BotonesPulsables(const QList<QWidget*>& zonas)
{
    QStringList out;
    const auto pulsable = [](const QWidget* w) { return w && w->isVisible() && w->isEnabled(); };
    for (QWidget* zona : zonas) {
        for (const QToolBar* barra : zona->findChildren<QToolBar*>())
            if (pulsable(barra))
                for (const QAction* a : barra->actions())
                    if (!a->isSeparator() && a->isVisible() && a->isEnabled() && !a->objectName().isEmpty())
                        out.append(a->objectName());
        for (const QPushButton* b : zona->findChildren<QPushButton*>())
            if (pulsable(b) && !b->objectName().isEmpty() && !out.contains(b->objectName()))
                out.append(b->objectName());
    }
    out.removeDuplicates();
    return out;
}

// Every tab path of the control that shows (its page, and an inner page), each with a button that
// pulsables finds on it once the path is selected.
inline QList<std::pair<QStringList, QString>> BotonesPorPestana(QTabWidget& control,
                                                                const std::function<QStringList(QWidget* pagina)>& pulsables)
{
    QList<std::pair<QStringList, QString>> out;
    for (const QList<QWidget*>& paginas : PestanasVisibles(control)) {
        MuestraPaginas(paginas);
        QStringList ruta;
        for (QWidget* p : paginas)
            ruta.append(p->objectName());
        for (const QString& b : pulsables(paginas.last()))
            out.append({ruta, b});
    }
    return out;
}

// The pages of a tab path on the form, selected; null when one is missing.
inline QWidget* MuestraRuta(QWidget& form, const QStringList& ruta)
{
    QList<QWidget*> paginas;
    for (const QString& p : ruta) {
        QWidget* pagina = form.findChild<QWidget*>(p);
        if (!pagina)
            return nullptr;
        paginas.append(pagina);
    }
    MuestraPaginas(paginas);
    return paginas.value(paginas.size() - 1);
}

// Presses the button of that name on the form (its action, else its button) and returns what the
// press left to see: the dialogs and messages it opened and the windows it left open, all closed,
// but for the windows propia accepts.
inline QStringList PulsaYMira(QWidget& form, const QString& boton, std::function<bool(const QWidget*)> propia)
{
    TestigoPulsacion testigo(std::move(propia));
    const QList<QWidget*> ventanas = QApplication::topLevelWidgets();
    if (QAction* a = form.findChild<QAction*>(boton))
        a->trigger();
    else if (QAbstractButton* b = form.findChild<QAbstractButton*>(boton))
        b->click();
    return testigo.vistos + testigo.cierraNuevas(ventanas);
}

// Presses every button a user meets on the tabs of the form abre opens, each on a form abre opens
// afresh, and fails the test on a press that neither runs a command of the form's (asked just
// before) nor leaves a dialog, a message or a window to see; at least mas tab paths and buttons are
// expected. The buttons pressed, in order. Form has Cabecera(), Pestanas() and Comandos(); the
// caller includes what they need.
template <class Form>
QStringList PulsaCadaBoton(const std::function<Form*()>& abre, qsizetype mas)
{
    const auto pulsables = [](Form& form, QWidget* pagina) { return BotonesPulsables({&form.Cabecera(), pagina}); };
    Form* form = abre();
    if (!form) {
        ADD_FAILURE() << "the form did not open";
        return {};
    }
    // Tab path and button, found on a form as a user meets it.
    const QList<std::pair<QStringList, QString>> botones =
        BotonesPorPestana(form->Pestanas(), [&](QWidget* pagina) { return pulsables(*form, pagina); });
    EXPECT_GT(botones.size(), mas);
    QStringList pulsados;
    for (const auto& [ruta, boton] : botones) {
        SCOPED_TRACE(QString(ruta.join(u'/') + u' ' + boton).toStdString());
        form = abre();
        if (!form) {
            ADD_FAILURE() << "the form did not open";
            break;
        }
        QWidget* pagina = MuestraRuta(*form, ruta);
        if (!pagina) {
            ADD_FAILURE() << "the tab path is gone";
            continue;
        }
        if (!pulsables(*form, pagina).contains(boton))
            continue;
        // The form's command helper runs the button's command now.
        const bool comando = form->Comandos().disponible(boton);
        const QStringList visto = PulsaYMira(*form, boton, [](const QWidget* w) { return qobject_cast<const Form*>(w) != nullptr; });
        EXPECT_TRUE(comando || !visto.isEmpty()) << "neither a command, a window nor a message";
        pulsados.append(boton);
    }
    return pulsados;
}

} // namespace testsupport
