#pragma once

#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

// The pieces of the tests that press every button a form with tab sheets shows: the tab sheets to
// visit, the buttons a user can press there, and a witness of what a press left to see.
namespace testsupport {

// What a press left to see: the dialogs, message boxes and drop-down menus it opened (each
// answered, No where it asks, and closed, a dialog by its "Cancelar") and the windows it left open
// (closed), but for the windows propia accepts (the forms under test).
class TestigoPulsacion {
public:
    explicit TestigoPulsacion(std::function<bool(const QWidget*)> propia) : m_propia(std::move(propia))
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { responde(); });
        m_timer.start(0);
    }
    QStringList vistos;

    // Closes the dialog by its "Cancelar" button where it shows one, else as Esc does; Yes answers
    // the question before leaving it.
    void cierra(QDialog& dialogo)
    {
        m_cerrando = &dialogo;
        Cancela(dialogo);
    }
    static void Cancela(QDialog& dialogo)
    {
        for (QPushButton* b : dialogo.findChildren<QPushButton*>())
            if (b->isVisible() && b->isEnabled() && b->text().remove(u'&') == u"Cancelar") {
                b->click();
                return;
            }
        dialogo.reject();
    }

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
        // A button's drop-down menu: seen, and closed as Esc closes it.
        if (QWidget* menu = QApplication::activePopupWidget(); menu && !m_pendiente) {
            vistos.append(QString::fromLatin1(menu->metaObject()->className()) + u' ' + menu->objectName());
            menu->close();
            return;
        }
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
                    Cancela(*d);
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
// actions of the tool bars that show and the push buttons; with todos also the tool buttons out of
// the bars and the buttons of the button editors, each "editor#n" (its n-th button).
inline QStringList BotonesPulsables(const QList<QWidget*>& zonas, bool todos = false)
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
        if (!todos)
            continue;
        for (const QToolButton* b : zona->findChildren<QToolButton*>())
            if (pulsable(b) && !b->objectName().isEmpty() && !qobject_cast<const QToolBar*>(b->parentWidget()))
                out.append(b->objectName());
        for (const widgets::ButtonEdit* e : zona->findChildren<widgets::ButtonEdit*>())
            if (pulsable(e) && !e->isReadOnly() && !e->objectName().isEmpty())
                for (qsizetype i = 0; i < e->buttons().size(); ++i)
                    if (e->buttons()[i].action->isVisible() && e->buttons()[i].action->isEnabled())
                        out.append(e->objectName() + u'#' + QString::number(i));
    }
    out.removeDuplicates();
    return out;
}

// What a press changed besides the windows it opened, each by name: the requests the server took,
// the tables that changed (rows, state or current row), the controls of the window whose value,
// state or text changed (its status bar aside) and the window itself closed.
class HuellaPulsacion {
public:
    HuellaPulsacion(std::function<qsizetype()> peticiones, const QList<dataset::MemTable*>& tablas, QWidget* ventana)
        : m_peticiones(std::move(peticiones)), m_antes(m_peticiones ? m_peticiones() : 0), m_ventana(ventana),
          m_abierta(ventana && ventana->isVisible()), m_controles(controles(ventana))
    {
        for (dataset::MemTable* t : tablas) {
            const auto nota = [this, t] {
                if (!m_tablas.contains(t->objectName()))
                    m_tablas.append(t->objectName());
            };
            QObject::connect(t, &dataset::MemTable::reset, &m_contexto, nota);
            QObject::connect(t, &dataset::MemTable::rowInserted, &m_contexto, nota);
            QObject::connect(t, &dataset::MemTable::rowRemoved, &m_contexto, nota);
            QObject::connect(t, &dataset::MemTable::rowChanged, &m_contexto, nota);
            QObject::connect(t, &dataset::MemTable::insertedRowChanged, &m_contexto, nota);
            QObject::connect(t, &dataset::MemTable::currentChanged, &m_contexto, nota);
            QObject::connect(t, &dataset::MemTable::stateChanged, &m_contexto, nota);
        }
    }

    QStringList cambios() const
    {
        QStringList out;
        if (const qsizetype n = m_peticiones ? m_peticiones() - m_antes : 0; n > 0)
            out.append(QString::number(n) + QStringLiteral(" peticiones"));
        for (const QString& t : m_tablas)
            out.append(QStringLiteral("tabla ") + t);
        if (m_abierta && (!m_ventana || !m_ventana->isVisible())) {
            out.append(QStringLiteral("ventana cerrada"));
            return out;
        }
        const QHash<QString, QString> ahora = controles(m_ventana);
        for (auto i = ahora.cbegin(); i != ahora.cend(); ++i)
            if (m_controles.value(i.key()) != i.value())
                out.append(QStringLiteral("control ") + i.key());
        return out;
    }

private:
    // Each named control's state and value, its status bar aside.
    static QHash<QString, QString> controles(QWidget* ventana)
    {
        QHash<QString, QString> out;
        if (!ventana)
            return out;
        const QWidget* barraEstado = ventana->findChild<QWidget*>(QStringLiteral("sbBase"));
        for (const QWidget* w : ventana->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || (barraEstado && (w == barraEstado || barraEstado->isAncestorOf(w))))
                continue;
            QString v = QString::number(int(w->isVisibleTo(ventana))) + QString::number(int(w->isEnabled()));
            if (const auto* e = qobject_cast<const QLineEdit*>(w))
                v += e->text();
            else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
                v += QString::number(int(b->isChecked())) + b->text();
            else if (const auto* c = qobject_cast<const QComboBox*>(w))
                v += QString::number(c->currentIndex());
            else if (const auto* m = qobject_cast<const QPlainTextEdit*>(w))
                v += m->toPlainText();
            else if (const auto* t = qobject_cast<const QTextEdit*>(w))
                v += t->toPlainText();
            else if (const auto* d = qobject_cast<const QDateTimeEdit*>(w))
                v += d->dateTime().toString(Qt::ISODate);
            else if (const auto* l = qobject_cast<const QLabel*>(w))
                v += l->text();
            else if (const auto* p = qobject_cast<const QTabWidget*>(w))
                v += QString::number(p->currentIndex());
            out.insert(w->objectName(), v);
        }
        for (const QAction* a : ventana->findChildren<QAction*>())
            if (!a->objectName().isEmpty())
                out.insert(a->objectName(), QString::number(int(a->isVisible())) + QString::number(int(a->isEnabled()))
                                                + QString::number(int(a->isChecked())));
        return out;
    }

    std::function<qsizetype()> m_peticiones;
    qsizetype m_antes;
    QPointer<QWidget> m_ventana;
    bool m_abierta;
    QHash<QString, QString> m_controles;
    QStringList m_tablas;
    QObject m_contexto;
};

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
    if (const qsizetype almohadilla = boton.indexOf(u'#'); almohadilla > 0) {
        if (auto* e = form.findChild<widgets::ButtonEdit*>(boton.left(almohadilla)))
            e->clickButton(boton.mid(almohadilla + 1).toInt());
    } else if (QAction* a = form.findChild<QAction*>(boton)) {
        // A drop-down entry opens its menu, as its bar's button does.
        QToolButton* desplegable = nullptr;
        if (a->menu())
            for (QToolBar* barra : form.findChildren<QToolBar*>())
                if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(a)))
                    desplegable = b;
        if (desplegable)
            desplegable->showMenu();
        else
            a->trigger();
    } else if (QAbstractButton* b = form.findChild<QAbstractButton*>(boton)) {
        b->click();
    }
    return testigo.vistos + testigo.cierraNuevas(ventanas);
}

// How PulsaCadaBoton meets the form and judges a press.
template <class Form>
struct PulsacionesFormulario {
    // The form, opened afresh for each press.
    std::function<Form*()> abre;
    // At least more tab paths and buttons are expected.
    qsizetype mas = 0;
    // The tab sheets walked, by name; every one that shows when empty.
    QStringList pestanas;
    // The header's buttons pressed on every tab path too.
    bool cabecera = true;
    // What a press changed besides the windows it opened. Given, a press must open a window, show
    // a message or change something it watches; without it, a command of the form's that runs is
    // enough.
    std::function<std::unique_ptr<HuellaPulsacion>(Form&)> huella;
};

// Presses every button a user meets on the tabs of the form, each on a form opened afresh, and
// fails the test on a press that does nothing as the walk judges it (a dialog, a message or a
// window is always something). The buttons pressed, in order. Form has Cabecera(), Pestanas() and
// Comandos(); the caller includes what they need.
template <class Form>
QStringList PulsaCadaBoton(const PulsacionesFormulario<Form>& p)
{
    const auto pulsables = [&p](Form& form, QWidget* pagina) {
        return p.cabecera ? BotonesPulsables({&form.Cabecera(), pagina}) : BotonesPulsables({pagina});
    };
    Form* form = p.abre();
    if (!form) {
        ADD_FAILURE() << "the form did not open";
        return {};
    }
    // Tab path and button, found on a form as a user meets it.
    QList<std::pair<QStringList, QString>> botones =
        BotonesPorPestana(form->Pestanas(), [&](QWidget* pagina) { return pulsables(*form, pagina); });
    if (!p.pestanas.isEmpty())
        botones.removeIf([&p](const std::pair<QStringList, QString>& b) { return !p.pestanas.contains(b.first.value(0)); });
    EXPECT_GT(botones.size(), p.mas);
    QStringList pulsados;
    for (const auto& [ruta, boton] : botones) {
        SCOPED_TRACE(QString(ruta.join(u'/') + u' ' + boton).toStdString());
        form = p.abre();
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
        const std::unique_ptr<HuellaPulsacion> huella = p.huella ? p.huella(*form) : nullptr;
        const QStringList visto = PulsaYMira(*form, boton, [](const QWidget* w) { return qobject_cast<const Form*>(w) != nullptr; });
        const QStringList cambios = huella ? huella->cambios() : QStringList();
        if (huella)
            EXPECT_FALSE(visto.isEmpty() && cambios.isEmpty()) << boton.toStdString() << " does nothing";
        else
            EXPECT_TRUE(comando || !visto.isEmpty()) << boton.toStdString() << ": neither a command, a window nor a message";
        pulsados.append(boton);
    }
    return pulsados;
}

// Presses every button a user meets on the tabs of the form abre opens, each on a form abre opens
// afresh, and fails the test on a press that neither runs a command of the form's (asked just
// before) nor leaves a dialog, a message or a window to see; at least mas tab paths and buttons are
// expected. The buttons pressed, in order.
template <class Form>
QStringList PulsaCadaBoton(const std::function<Form*()>& abre, qsizetype mas)
{
    PulsacionesFormulario<Form> p;
    p.abre = abre;
    p.mas = mas;
    return PulsaCadaBoton(p);
}

// Runs pulsa, which presses a button that opens a modal dialog of the class (its class name, or a
// base's), and dentro on the dialog once shown. The message boxes before it are answered antes and
// any other dialog before it closed; the dialog, when dentro leaves it open, is closed by its
// "Cancelar" or as Esc does, Yes answering the question before leaving it; the boxes after it are
// answered No. Whether the dialog showed.
inline bool AbreYHaz(const char* clase, const std::function<void()>& pulsa, const std::function<void(QDialog&)>& dentro,
                     QMessageBox::StandardButton antes = QMessageBox::Yes)
{
    bool mostrado = false;
    bool ocupado = false;
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, &reloj, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (ocupado || !modal || !modal->isVisible())
            return;
        if (auto* caja = qobject_cast<QMessageBox*>(modal)) {
            QAbstractButton* b = caja->button(mostrado ? QMessageBox::No : antes);
            (b ? b : caja->buttons().value(0))->click();
            return;
        }
        auto* dialogo = qobject_cast<QDialog*>(modal);
        if (!dialogo || mostrado || !dialogo->inherits(clase)) {
            if (dialogo)
                TestigoPulsacion::Cancela(*dialogo);
            else
                modal->close();
            return;
        }
        mostrado = true;
        ocupado = true;
        QPointer<QDialog> d = dialogo;
        dentro(*d);
        if (d && d->isVisible()) {
            TestigoPulsacion cierre([](const QWidget*) { return true; });
            cierre.cierra(*d);
        }
        ocupado = false;
    });
    reloj.start(0);
    pulsa();
    return mostrado;
}

// Presses, in the dialog that abre shows (each time afresh, through AbreYHaz), every button a user
// can press there: its bars' actions, its push and tool buttons and its editors' buttons, those
// that accept ("Aceptar", "OK": they may store what a later opening would meet) last. A press must
// open a window, show a message or change what huella watches (the dialog closing among it). The
// buttons pressed, in order; more than mas expected.
inline QStringList PulsaCadaBotonDelDialogo(const std::function<bool(const std::function<void(QDialog&)>&)>& abre,
                                            const std::function<std::unique_ptr<HuellaPulsacion>(QDialog&)>& huella, qsizetype mas)
{
    QStringList botones;
    QString clase;
    const bool abierto = abre([&botones, &clase](QDialog& d) {
        clase = QString::fromLatin1(d.metaObject()->className());
        botones = BotonesPulsables({&d}, true);
        std::stable_partition(botones.begin(), botones.end(), [&d](const QString& b) {
            const auto* boton = d.findChild<QAbstractButton*>(b);
            const auto* accion = boton ? nullptr : d.findChild<QAction*>(b);
            QString texto = boton ? boton->text() : accion ? accion->text() : QString();
            return texto.remove(u'&') != u"Aceptar" && texto != u"OK";
        });
    });
    if (!abierto) {
        ADD_FAILURE() << "the dialog did not show";
        return {};
    }
    EXPECT_GT(botones.size(), mas) << clase.toStdString() << ": " << botones.join(u' ').toStdString();
    QStringList pulsados;
    for (const QString& boton : std::as_const(botones)) {
        SCOPED_TRACE(QString(clase + u' ' + boton).toStdString());
        const bool mostrado = abre([&](QDialog& d) {
            if (!BotonesPulsables({&d}, true).contains(boton))
                return;
            const std::unique_ptr<HuellaPulsacion> h = huella(d);
            const QStringList visto = PulsaYMira(d, boton, [](const QWidget*) { return false; });
            const QStringList cambios = h->cambios();
            EXPECT_FALSE(visto.isEmpty() && cambios.isEmpty()) << clase.toStdString() << ' ' << boton.toStdString() << " does nothing";
            pulsados.append(boton);
        });
        EXPECT_TRUE(mostrado) << "the dialog did not show";
    }
    return pulsados;
}

} // namespace testsupport
