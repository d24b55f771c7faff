// Every caption, title, list item, summary and key help of the messages and agencies reports as
// the system words them, and the layout rule of the agencies' two filter groups.
#include "settlements/reports/agencies/TfInfAgencias.h"
#include "settlements/reports/messages/TfInfMensajes.h"

#include "framework/forms/PaginaRangoFechas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PaintBox.h"
#include "settlements/reports/messages/ModeloInfMensajes.h"
#include "settlements/reports/messages/PaginasInfMensajes.h"
#include "tests/support/OnDemoServer.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;

namespace {

// Both report windows are opened together on the demo, and their texts are read off the widgets
// and compared with fixed Spanish wordings. Ventanas builds the pair, itemsDe and small lambdas
// turn widgets into strings or lists of them, and tables of cases do much of the comparing. No
// test here applies a filter, so the footers count 0 rows; the go-to test puts rows into the table
// itself. The last test saves the filter choices, destroys the windows and opens new ones, with
// the demo alive throughout.
QStringList itemsDe(const QComboBox& lista)
{
    QStringList out;
    for (int i = 0; i < lista.count(); ++i)
        out.append(lista.itemText(i));
    return out;
}

struct Ventanas {
    Ventanas() : demo(QString(), true)
    {
        demo.d->consultas.tbConsAgencias.open();
        mensajes.reset(TfFormBase::Nuevo<TfInfMensajes>());
        mensajes->setNomMenu(u"bbtnInfMensajes"_s);
        mensajes->show();
        agencias.reset(TfFormBase::Nuevo<TfInfAgencias>());
        agencias->setNomMenu(u"bbtnInfAgencias"_s);
        agencias->show();
        QApplication::processEvents();
    }
    // Declared before the two windows, so C++ destroys it after them and they close while the demo
    // still exists.
    testsupport::OnDemoServer demo;
    std::unique_ptr<TfInfMensajes> mensajes;
    std::unique_ptr<TfInfAgencias> agencias;
};

TEST(TfInfMensajesTextos, CaptionsAndListsAsWorded)
{
    Ventanas v;
    ASSERT_TRUE(v.demo.loggedIn);
    TfInfMensajes& m = *v.mensajes;
    EXPECT_EQ(m.windowTitle(), u"Informe de mensajes"_s);
    QStringList pestanas;
    for (int i = 0; i < m.pcFiltros->count(); ++i)
        pestanas.append(m.pcFiltros->tabText(i));
    EXPECT_EQ(pestanas, (QStringList{u"Rango de fechas de alta"_s, u"&Agencias"_s, u"&Tipo"_s, u"&Otros"_s}));
    struct Texto {
        const char* nombre;
        QString visto, esperado;
    };
    PaginaOtrosInfMensajes& o = *m.Otros();
    // Finds a control's caption through the label bound to it as its buddy, looking at the labels
    // under the control's parent. With no such label it returns an empty text, so a caption that
    // lost its buddy fails its case just as a wrong one does.
    const auto etiqueta = [](QWidget* control) {
        for (QLabel* l : control->parentWidget()->findChildren<QLabel*>())
            if (l->buddy() == control)
                return l->text();
        return QString();
    };
    const Texto textos[] = {
        {"branches box", m.Agencias()->chbTodas()->text(), u"Todas"_s},
        {"types box", m.Tipos()->chbTodas()->text(), u"Todos"_s},
        {"channel", etiqueta(o.icbVia), u"Vía"_s},
        {"receiver", etiqueta(o.icbRecep), u"Receptor"_s},
        {"sent", etiqueta(o.cbEnviados), u"Enviados"_s},
        {"validated", etiqueta(o.cbValidado), u"Validado"_s},
        {"error", etiqueta(o.cbConError), u"Con error"_s},
        {"related", etiqueta(o.cbRelacionado), u"Relacionado con"_s},
        {"text band", m.pbxTexto->property("titulo").toString(), u"Texto"_s},
        {"footer", m.grdInfBase()->footerSummaryText(m.grdInfBase()->columnByField(u"V_COD_AGE_ALTA"_s)), u"Total: 0 mensaje/s"_s},
    };
    for (const Texto& t : textos)
        EXPECT_EQ(t.visto, t.esperado) << t.nombre;
    QStringList fechas;
    for (QLabel* l : m.Fechas()->findChildren<QLabel*>())
        fechas.append(l->text());
    // The labels need not be found in the order seen on screen, so they are sorted; & comes before
    // the letters, which puts &Desde first.
    fechas.sort();
    EXPECT_EQ(fechas, (QStringList{u"&Desde"_s, u"Hasta"_s}));
    EXPECT_EQ(m.pbxTexto->property("imagen").toInt(), 40);
    EXPECT_TRUE(m.mmTexto->isReadOnly());

    const QStringList tresEstados{u"Todos"_s, u"Sí"_s, u"No"_s};
    struct Lista {
        const char* nombre;
        QComboBox* lista;
        QStringList items;
    };
    const Lista listas[] = {
        {"channel", o.icbVia, {u"Todos"_s, u"SMS"_s, u"Email"_s}},
        {"receiver", o.icbRecep, {u"Todos"_s, u"Remitente"_s, u"Destinatario"_s}},
        {"sent", o.cbEnviados, tresEstados},
        {"validated", o.cbValidado, tresEstados},
        {"error", o.cbConError, tresEstados},
        {"related", o.cbRelacionado, {u"Todos"_s, u"Envío"_s, u"Recogida"_s}},
    };
    for (const Lista& l : listas) {
        SCOPED_TRACE(l.nombre);
        EXPECT_EQ(itemsDe(*l.lista), l.items);
        EXPECT_EQ(l.lista->currentIndex(), 0) << "every list starts at \"Todos\"";
    }
    EXPECT_EQ(o.icbVia->value().toString(), u"-1"_s);

    // The grid's captions in order, the codes shown as texts.
    QStringList columnas;
    widgets::GridTableView& vista = *m.grdInfBase();
    // Hidden columns are skipped here, whereas the agencies' grid below is read with all its
    // columns, so a new hidden column would show up in that list only.
    for (widgets::GridColumn* c : vista.columns())
        if (c->isVisible())
            columnas.append(c->caption());
    EXPECT_EQ(columnas, (QStringList{u"Código Agencia"_s, u"Tipo"_s, u"Vía"_s, u"Receptor"_s, u"Móviles"_s, u"Asunto"_s, u"Email remitente"_s,
                                     u"Direcciones Emails"_s, u"Fecha/Hora Alta"_s, u"Código Usuario"_s, u"Fecha/Hora enviado"_s,
                                     u"Código del envío (Age. cargo + Age. origen + Albarán)"_s, u"Código de recogida"_s, u"Validado"_s,
                                     u"Fecha/Hora Validación"_s, u"Código usuario valida"_s, u"Error"_s}));
    // The type list: the code padded to two, " - ", the description; "General" last.
    const widgets::CheckList& tipos = *m.Tipos()->chlbLista();
    // Stops the test before fixed positions are read from a list that is too short.
    ASSERT_GT(tipos.itemCount(), 2);
    EXPECT_EQ(tipos.itemText(0), u"AE - Alta de envío"_s);
    // The padding is in the text alone: the code stays R, by which the row is found, and the text
    // shows R, a filling blank and then " - ".
    EXPECT_EQ(tipos.itemText(int(tipos.codes().indexOf(u"R"_s))), u"R  - Envío en reparto"_s);
    EXPECT_EQ(tipos.itemText(tipos.itemCount() - 1), u"G  - General"_s);
    EXPECT_FALSE(tipos.codes().contains(u"IA"_s)) << "an excluded type is not listed";

    TfInfAgencias& a = *v.agencias;
    EXPECT_EQ(a.windowTitle(), u"Informe de agencias"_s);
    EXPECT_EQ(a.gbPoblaciones->title(), u" Filtro de poblaciones "_s);
    EXPECT_EQ(a.agencias.grupo->title(), u" Filtro de agencias "_s);
    EXPECT_EQ(a.chbPob->text(), u"Todas"_s);
    EXPECT_EQ(a.agencias.todos->text(), u"Todas"_s);
    EXPECT_EQ(a.lbPobDesde->text(), u"&Desde"_s);
    EXPECT_EQ(a.lbPobHasta->text(), u"Hasta"_s);
    EXPECT_TRUE(a.chbPob->isChecked());
    // Labels and edits are checked as one group, first locked under the ticked box and then, a few
    // lines down, freed by unticking it.
    for (QWidget* w : std::initializer_list<QWidget*>{a.lbPobDesde, a.edPobDesde, a.lbPobHasta, a.edPobHasta})
        EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName()) << " waits for \"Todas\" unticked";
    a.chbPob->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{a.lbPobDesde, a.edPobDesde, a.lbPobHasta, a.edPobHasta})
        EXPECT_TRUE(w->isEnabled()) << qPrintable(w->objectName());
    QStringList columnasAge;
    for (widgets::GridColumn* c : a.grdInfBase()->columns())
        columnasAge.append(c->caption());
    EXPECT_EQ(columnasAge, (QStringList{u"Código"_s, u"Nombre"_s, u"Dirección"_s, u"Población"_s, u"Provincia"_s, u"Código postal"_s,
                                        u"Teléfono"_s, u"Teléfono interno"_s, u"Teléfono urgencias"_s, u"Fax"_s, u"E-mail"_s}));
    EXPECT_EQ(a.grdInfBase()->footerSummaryText(a.grdInfBase()->columnByField(u"V_COD"_s)), u"Total: 0 agencia/s"_s);
    // Here the stored format is compared, not a text worked out from the rows, so the 0 belongs to
    // the wording itself. The footer checks above go through footerSummaryText, which gives the
    // finished text.
    for (const auto& [vista, formato] : {std::pair{m.grdInfBase(), u"Nº de mensajes: 0"_s}, std::pair{a.grdInfBase(), u"Nº de agencias: 0"_s}}) {
        const QList<widgets::GridSummaryItem> grupos = vista->groupSummaries();
        ASSERT_EQ(grupos.size(), 1);
        EXPECT_EQ(grupos[0].kind, widgets::SummaryKind::Count);
        EXPECT_EQ(grupos[0].format, formato);
    }

    // Both groups (panel - 65) / 2 wide, the branches' 25 from the right, at any width.
    for (const int ancho : {900, 1200}) {
        a.resize(ancho, 600);
        QApplication::processEvents();
        // Read after the events are handled, once the layout has followed the resize. With a panel
        // of 865, each group is (865 - 65) / 2 = 400 wide and the branches' one starts at 865 -
        // 400 - 25 = 440. Integer division drops the half pixel of an odd remainder for both
        // groups alike, so they stay equal.
        const int panel = a.pnFiltro()->width();
        EXPECT_EQ(a.gbPoblaciones->width(), (panel - 65) / 2) << ancho;
        EXPECT_EQ(a.agencias.grupo->width(), (panel - 65) / 2) << ancho;
        EXPECT_EQ(a.agencias.grupo->x(), panel - a.agencias.grupo->width() - 25) << ancho;
    }
}

TEST(TfInfMensajesTextos, KeyHelpAsWorded)
{
    Ventanas v;
    TfInfMensajes& m = *v.mensajes;
    // Every line tested on the messages window begins with F9; the agencies window's lines start
    // without it.
    const QString ir = u"[F9] Ir a envío asociado"_s;
    const QString siguiente = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const QString marcar = u"[Espacio] Marcar/Desmarcar"_s;
    struct Caso {
        const char* nombre;
        TfFormBase* ventana;
        QObject* control;
        QString texto;
    };
    PaginaOtrosInfMensajes& o = *m.Otros();
    TfInfAgencias& a = *v.agencias;
    // Lines that look alike are not the same: the two lists of the messages window leave F5 out,
    // the agencies list names it, and the town edits offer F12 and Esc as accept and cancel.
    // Merging them into one shared constant would break these cases.
    const Caso casos[] = {
        {"grid", &m, m.grInfBase(), ir + u", [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s},
        {"memo", &m, m.mmTexto, ir + u", [F5] Aplicar filtro, [Esc] Cerrar"_s},
        {"from", &m, m.Fechas()->cdeDesde, ir + u", [F3] Buscar fecha, "_s + siguiente},
        {"to", &m, m.Fechas()->cdeHasta, ir + u", [F3] Buscar fecha, "_s + siguiente},
        {"branches box", &m, m.Agencias()->chbTodas(), ir + u", "_s + marcar + u", "_s + siguiente},
        {"types box", &m, m.Tipos()->chbTodas(), ir + u", "_s + marcar + u", "_s + siguiente},
        {"branches list", &m, m.Agencias()->chlbLista(), ir + u", "_s + marcar + u", [Esc] Cerrar"_s},
        {"types list", &m, m.Tipos()->chlbLista(), ir + u", "_s + marcar + u", [Esc] Cerrar"_s},
        {"channel", &m, o.icbVia, ir + u", "_s + siguiente},
        {"receiver", &m, o.icbRecep, ir + u", "_s + siguiente},
        {"sent", &m, o.cbEnviados, ir + u", "_s + siguiente},
        {"validated", &m, o.cbValidado, ir + u", "_s + siguiente},
        {"error", &m, o.cbConError, ir + u", "_s + siguiente},
        {"related", &m, o.cbRelacionado, ir + u", "_s + siguiente},
        {"towns box", &a, a.chbPob, marcar + u", "_s + siguiente},
        {"agencies box", &a, a.agencias.todos, marcar + u", "_s + siguiente},
        {"agencies list", &a, a.agencias.lista, marcar + u", [F5] Aplicar filtro, [Esc] Cerrar"_s},
        {"town from", &a, a.edPobDesde, u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {"town to", &a, a.edPobHasta, u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
    };
    // AyudaTeclado takes the control as an argument, so no focus has to be moved to ask for its
    // text.
    for (const Caso& c : casos)
        EXPECT_EQ(c.ventana->AyudaTeclado(c.control), c.texto) << c.nombre;
}

// The go-to buttons are enabled only while the current row has what they open.
TEST(TfInfMensajesTextos, NoEnabledGoToButtonDoesNothing)
{
    Ventanas v;
    TfInfMensajes& m = *v.mensajes;
    // First the shipment action, then the pickup action; the expected pairs follow this order.
    const auto habilitados = [&m] {
        return std::pair{m.accion(u"acIrEnvio"_s)->isEnabled(), m.accion(u"acIrRecogida"_s)->isEnabled()};
    };
    EXPECT_EQ(habilitados(), std::pair(false, false)) << "no rows";
    // Rows are put straight into the table, without the server. The shipment code joins charge
    // agency, origin agency and delivery note in 6 + 6 + 10 characters: 000001, 000001 and
    // 0000000901. Row 2 has only a pickup, and row 3 a code of three blanks.
    DataModules::openLocal(m.Modelo().Tabla(), {{{u"I_ID"_s, 1}, {u"V_COD_ENVIO"_s, u"0000010000010000000901"_s}},
                                                {{u"I_ID"_s, 2}, {u"V_COD_REC"_s, u"0000000805"_s}},
                                                {{u"I_ID"_s, 3}, {u"V_COD_ENVIO"_s, u"   "_s}}});
    dataset::MemTable& t = m.Modelo().Tabla();
    // Moving the cursor is enough to update both actions: no filter is applied and no events are
    // processed between a move and its check.
    t.first();
    EXPECT_EQ(habilitados(), std::pair(true, false));
    t.next();
    EXPECT_EQ(habilitados(), std::pair(false, true));
    t.next();
    // Three blanks are not an empty string, so a plain test for emptiness would enable the
    // shipment button here.
    EXPECT_EQ(habilitados(), std::pair(false, false)) << "a blank shipment code opens nothing";
    t.close();
}

} // namespace

namespace {

// The window profile keeps the six lists' and combos' items, the "Todas"/"Todos" boxes and the
// ticked codes, and the agencies' town edits with their state: a window opened again shows them.
TEST(TfInfMensajesTextos, TheProfileKeepsTheFilterChoices)
{
    Ventanas v;
    ASSERT_TRUE(v.demo.loggedIn);
    PaginaOtrosInfMensajes& o = *v.mensajes->Otros();
    // Each list is moved off position 0, where it starts, so a choice that was not kept would show
    // after reopening.
    o.icbVia->setCurrentIndex(2);
    o.icbRecep->setCurrentIndex(1);
    o.cbEnviados->setCurrentIndex(1);
    o.cbValidado->setCurrentIndex(2);
    o.cbConError->setCurrentIndex(1);
    o.cbRelacionado->setCurrentIndex(2);
    v.mensajes->Tipos()->chbTodas()->setChecked(false);
    widgets::CheckList& tipos = *v.mensajes->Tipos()->chlbLista();
    tipos.setItemChecked(int(tipos.codes().indexOf(u"RF"_s)), true);
    v.mensajes->miGrabaPreferenciasClick();
    TfInfAgencias& a = *v.agencias;
    a.chbPob->setChecked(false);
    a.edPobDesde->setText(u"San Benito"_s);
    a.edPobHasta->setText(u"Valdemora"_s);
    // Unticked with no agency ticked, a choice that applying the filter would refuse. Saving takes
    // it, and the new window is expected to show it as it is.
    a.agencias.todos->setChecked(false);
    a.miGrabaPreferenciasClick();
    // The old windows are gone before the new ones are built, so the new ones cannot take their
    // choices from them and depend on what was saved.
    v.mensajes.reset();
    v.agencias.reset();

    std::unique_ptr<TfInfMensajes> m(TfFormBase::Nuevo<TfInfMensajes>());
    m->setNomMenu(u"bbtnInfMensajes"_s);
    m->show();
    std::unique_ptr<TfInfAgencias> b(TfFormBase::Nuevo<TfInfAgencias>());
    b->setNomMenu(u"bbtnInfAgencias"_s);
    b->show();
    QApplication::processEvents();
    PaginaOtrosInfMensajes& p = *m->Otros();
    // Position 2 of the channel is Email, with the value E; position 1 of the receiver below is
    // Remitente, with the value R.
    EXPECT_EQ(p.icbVia->value().toString(), u"E"_s);
    EXPECT_EQ(p.icbRecep->value().toString(), u"R"_s);
    EXPECT_EQ(p.cbEnviados->currentIndex(), 1);
    EXPECT_EQ(p.cbValidado->currentIndex(), 2);
    EXPECT_EQ(p.cbConError->currentIndex(), 1);
    EXPECT_EQ(p.cbRelacionado->currentText(), u"Recogida"_s);
    EXPECT_FALSE(m->Tipos()->chbTodas()->isChecked());
    EXPECT_EQ(m->Tipos()->chlbLista()->checkedCodes(), QStringList{u"RF"_s});
    // Not touched above, so it has to come back ticked.
    EXPECT_TRUE(m->Agencias()->chbTodas()->isChecked());
    EXPECT_FALSE(b->chbPob->isChecked());
    EXPECT_EQ(b->edPobDesde->text(), u"San Benito"_s);
    EXPECT_EQ(b->edPobHasta->text(), u"Valdemora"_s);
    // The edits' state has to agree with the restored box: with chbPob unticked they must be
    // usable, not merely filled.
    EXPECT_TRUE(b->edPobDesde->isEnabled());
    EXPECT_FALSE(b->agencias.todos->isChecked());
    EXPECT_TRUE(b->agencias.lista->checkedCodes().isEmpty());
}

} // namespace
