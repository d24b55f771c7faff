// "Informes de liquidación" offscreen on local lookups: every caption, title, group, tab and key
// help it shows, and the messages of a print stopped before anything is fetched.
#include "settlements/reports/settlement/TfInformesLiq.h"

#include "base/appGlobales.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "settlements/reports/settlement/ModeloInformesLiq.h"
#include "settlements/reports/settlement/PaginasInformesLiq.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;

namespace {

// The same window without a server: two active branches are loaded into the local lookup and the
// session is placed on 000002 before the form is created, so the form finds both when it opens.
struct VentanaInformesLiq {
    VentanaInformesLiq()
    {
        SesionActiva.CodAgencia = u"000002"_s;
        DataModules::openLocal(dm.consultas.tbConsAgencias, {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Central"_s}, {u"B_ACTIVA"_s, true}},
                                                             {{u"V_COD"_s, u"000002"_s}, {u"V_NOM"_s, u"Norte"_s}, {u"B_ACTIVA"_s, true}}});
        form.reset(TfFormBase::Nuevo<TfInformesLiq>());
        form->setNomMenu(u"bbtnInformesLiq"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Searches the whole tree below the form by object name and gives null when there is no such
    // control, so callers check the result before they use it.
    QWidget* control(const QString& nombre) const { return form->findChild<QWidget*>(nombre); }

    // Declared before the form so that it outlives it: members are destroyed in reverse order, and
    // the form's lookups live here.
    DataModules dm;
    std::unique_ptr<TfInformesLiq> form;
};

// The visible text by kind of control. Check boxes, radio buttons and push buttons share
// QAbstractButton; a group box has a title instead. Whatever else comes in, such as an edit or a
// tab widget, gives an empty string.
QString textoDe(const QWidget* w)
{
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    return QString();
}

} // namespace

TEST(TfInformesLiq, EveryCaptionTitleAndKeyHelpIsTheSystemsOwn)
{
    VentanaInformesLiq v;
    TfInformesLiq& f = *v.form;
    EXPECT_EQ(f.windowTitle(), u"Informes de liquidación"_s);
    EXPECT_EQ(f.objectName(), u"fInformesLiq"_s);
    // The texts are compared whole: the blanks around the group titles and the & that marks the
    // shortcut of "&Imprimir" are part of what is expected.
    const struct {
        const char* nombre;
        const char* texto;
    } captions[] = {
        {"gbFechas", " Rango de fechas "},
        {"gbPeriodo", " Periodo Cánones "},
        {"rbtnResumido", "Resumido"},
        {"chbResAge", "Resumen agencias"},
        {"rbtnDetallado", "Detallado"},
        {"chbDetCli", "Cliente"},
        {"chbDetProve", "Proveedora"},
        {"chbDetCarCli", "Cargos cliente"},
        {"chbDetCarProve", "Cargos proveedora"},
        {"chbCanonCli", "Cánones clientes"},
        {"chbCanonProve", "Cánones proveedores"},
        {"chbDetCobrosPagos", "Cobros y pagos a cuenta"},
        {"gbAgeCli", " Agencias clientes "},
        {"gbAgeProve", " Agencias proveedoras "},
        {"chbAgeCli", "Todas"},
        {"chbAgeProve", "Todas"},
        {"chbCli", "Todos"},
        {"lbCliDesde", "Desde"},
        {"lbCliHasta", "Hasta"},
        {"lbCliLista", "Lista"},
        {"rgDatos", " Datos "},
        {"rbtnLiqAgencias", "Liquidación agencias"},
        {"rbtnLiqCliFinal", "Liquidación cliente final"},
        {"rgbLiquidacion", " Liquidación "},
        {"rbtnCentral", "Central"},
        {"rbtnCentralRegional", "Central regional"},
        {"bImprimir", "&Imprimir"},
        {"bCerrar", "Cerrar"},
    };
    for (const auto& c : captions) {
        QWidget* w = v.control(QString::fromLatin1(c.nombre));
        // Fatal with the name of the control. It also covers the direct use of gbFechas after the
        // loop, since that group is in the table.
        ASSERT_TRUE(w) << c.nombre;
        EXPECT_EQ(textoDe(w), QString::fromUtf8(c.texto)) << c.nombre;
    }
    QStringList etiquetasFechas;
    // These two labels are found through their group and not by name; the list also proves that
    // the group has no further label.
    for (const QLabel* l : v.control(u"gbFechas"_s)->findChildren<QLabel*>())
        etiquetasFechas << l->text();
    EXPECT_EQ(etiquetasFechas, (QStringList{u"Desde"_s, u"Hasta"_s}));
    EXPECT_EQ(f.pcFiltros->count(), 2);
    EXPECT_EQ(f.pcFiltros->tabText(0), u"&Agencias"_s);
    EXPECT_EQ(f.pcFiltros->tabText(1), u"&Clientes"_s);

    // The tail shared by the keys that move between fields. A date puts its F3 before it and a
    // check box its space bar, so chbResAge reads "[Espacio] Marcar/Desmarcar, [Esc] Cerrar, ...";
    // the two radio buttons show the tail alone, and the push buttons have texts of their own.
    const QString mover = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const struct {
        const char* nombre;
        QString ayuda;
    } ayudas[] = {
        {"cdeDesde", u"[F3] Buscar fecha, "_s + mover},
        {"cdeHasta", u"[F3] Buscar fecha, "_s + mover},
        {"rbtnResumido", mover},
        {"rbtnDetallado", mover},
        {"chbResAge", u"[Espacio] Marcar/Desmarcar, "_s + mover},
        {"chbDetCli", u"[Espacio] Marcar/Desmarcar, "_s + mover},
        {"chbDetProve", u"[Espacio] Marcar/Desmarcar, "_s + mover},
        {"chbDetCobrosPagos", u"[Espacio] Marcar/Desmarcar, "_s + mover},
        {"chbDetCarCli", u"[Espacio] Marcar/Desmarcar, "_s + mover},
        {"chbDetCarProve", u"[Espacio] Marcar/Desmarcar, "_s + mover},
        {"chbCanonCli", u"[Espacio] Marcar/Desmarcar, "_s + mover},
        {"chbCanonProve", u"[Espacio] Marcar/Desmarcar, "_s + mover},
        {"bImprimir", u"[Intro] Imprimir, [Esc] Cerrar"_s},
        {"bCerrar", u"[Intro, Esc] Cerrar"_s},
    };
    for (const auto& a : ayudas)
        EXPECT_EQ(f.AyudaTeclado(v.control(QString::fromLatin1(a.nombre))), a.ayuda) << a.nombre;

    // No control shows English.
    for (const QWidget* w : f.findChildren<QWidget*>()) {
        // Edits and containers come back empty and are passed over. The window title and the tab
        // texts do not come through here; the exact checks above cover them.
        const QString texto = textoDe(w);
        EXPECT_FALSE(!texto.isEmpty() && testsupport::isEnglishText(texto)) << w->objectName().toStdString() << ": " << texto.toStdString();
    }
}

TEST(TfInformesLiq, APrintStoppedByItsConditionsShowsTheirMessagesAndFetchesNothing)
{
    const QString rango = u"Debe indicar un rango de fechas"_s;
    const QString clientes = u"Debe rellenar al menos un campo en el filtro de clientes"_s;
    const struct {
        const char* nombre;
        // Spoils one condition on a form that has just opened, so the rest of its fields keep
        // their opening values.
        std::function<void(TfInformesLiq&)> prepara;
        QStringList cajas; // "title: text"
        // The control that must have the focus afterwards; null leaves the focus unchecked.
        const char* foco;
    } casos[] = {
        {"no start date, summary", [](TfInformesLiq& f) { f.Datos()->cdeDesde->setDate(std::nullopt); }, {u"Información: "_s + rango}, "cdeDesde"},
        {"no end date, detailed",
         [](TfInformesLiq& f) {
             f.Datos()->rbtnDetallado->click();
             f.Datos()->cdeHasta->setDate(std::nullopt);
         },
         {u"Información: "_s + rango},
         "cdeHasta"},
        {"no year, summary", [](TfInformesLiq& f) { f.Datos()->edAnno->clear(); }, {}, nullptr},
        {"customers blank",
         [](TfInformesLiq& f) {
             f.Clientes()->chbCli->setChecked(false);
             f.Clientes()->edCliLista->setText(u" "_s);
         },
         {u"Error: "_s + clientes},
         nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A form for each case, so a date cleared by one does not stop the print of the next.
        VentanaInformesLiq v;
        c.prepara(*v.form);
        MessageBoxRecorder cajas;
        QTest::mouseClick(v.form->bImprimir, Qt::LeftButton);
        QStringList vistas;
        for (const MessageBoxRecorder::Box& b : cajas.boxes()) {
            vistas << b.title + u": "_s + b.text;
            // The icon is Information even for the box titled "Error".
            EXPECT_EQ(b.icon, QMessageBox::Information);
        }
        // Comparing the whole list fails on an extra box as well as on an absent one. For the case
        // without a year the list is empty: that print must stop without a word.
        EXPECT_EQ(vistas, c.cajas);
        if (c.foco) {
            // Qt reports a focus widget only while one of the application's windows is active, so
            // the form is activated and waited for before asking.
            v.form->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(v.form.get()));
            QWidget* foco = QApplication::focusWidget();
            ASSERT_TRUE(foco);
            // The focus may sit on an editor inside the date control. isAncestorOf does not count
            // a widget as its own ancestor, hence the separate comparison.
            EXPECT_TRUE(foco == v.control(QString::fromLatin1(c.foco)) || v.control(QString::fromLatin1(c.foco))->isAncestorOf(foco))
                << foco->objectName().toStdString();
        }
        // A table that was never opened proves that nothing was fetched; the three stand for the
        // summary and the detailed reports.
        for (const char* tabla : {"tbConsLiqResCli", "tbConsLiqDetCli", "tbConsLiqDetCobros"})
            EXPECT_FALSE(v.dm.consultas.findTable(QString::fromLatin1(tabla))->isActive()) << tabla;
    }
}

TEST(TfInformesLiq, ClosingUnchecksItsAction)
{
    VentanaInformesLiq v;
    QAction accion;
    accion.setCheckable(true);
    // Starts checked, so the unchecked state at the end can come only from closing the form.
    accion.setChecked(true);
    v.form->setAction(&accion);
    EXPECT_EQ(v.form->property("Action").value<QAction*>(), &accion);
    QTest::mouseClick(v.form->bCerrar, Qt::LeftButton);
    // The form is still read after closing, which relies on closing just hiding it: the unique_ptr
    // of the fixture owns it and deletes it later.
    EXPECT_FALSE(v.form->isVisible());
    EXPECT_FALSE(accion.isChecked());
}
