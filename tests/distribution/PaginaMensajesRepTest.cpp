// The courier monitor's messages pane on local tables and a fake monitor: the messages of the
// focused courier and their counts, marking read only the received unread ones, and sending one
// row per selected courier; an empty message and no courier refused without a request.
#include "distribution/monitor/PaginaMensajesRep.h"

#include "distribution/monitor/ModeloInfControlRep.h"
#include "base/appGlobales.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/Memo.h"
#include "tests/support/DataModulesSupport.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

dataset::FieldValues mensaje(int id, const char* repartidor, const char* sentido, bool leido, const char* texto)
{
    return {{u"I_ID"_s, id},
            {u"V_COD_REP"_s, QString::fromUtf8(repartidor)},
            {u"V_COD_AGE"_s, u"000001"_s},
            {u"V_MENSAJE"_s, QString::fromUtf8(texto)},
            {u"B_LEIDO"_s, leido},
            {u"V_SENT"_s, QString::fromUtf8(sentido)},
            {u"D_FEC_HORA_ALTA"_s, core::DateTime(46377.4 + id / 100.0)}};
}

// REP01 with a received unread message (1), a received read one (2) and a sent unread one (3);
// REP02 with a received unread one (4). The monitor's answers given by the case, its calls noted.
struct MensajesSinVentana {
    // Everything the pane asks of its window goes through the lambdas of the context, so a case
    // steers it by changing the members they read: seleccion, le and grabado. The tables are
    // opened before the pane exists, and the first filter runs last, once the pane has been added
    // and created.
    explicit MensajesSinVentana(bool le = true) : le(le)
    {
        // Both values come out again in the results: the agency in each sent row, as in "REP02 3
        // 000001 Vuelve", and the user as the reader of a message marked read.
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.CodUsuario = u"DEMO"_s;
        DataModules::openLocal(d.consultas.tbConsControlRep, {{{u"V_COD"_s, u"REP01"_s}, {u"V_NOM"_s, u"Repartidor Uno"_s}},
                                                              {{u"V_COD"_s, u"REP02"_s}, {u"V_NOM"_s, u"Repartidor Dos"_s}}});
        DataModules::openLocal(d.consultas.tbConsRepMensajes,
                               {mensaje(1, "REP01", "2", false, "Llego tarde"), mensaje(2, "REP01", "2", true, "Salgo"),
                                mensaje(3, "REP01", "3", false, "Pasa por la agencia"), mensaje(4, "REP02", "2", false, "Sin batería")});
        // The direction's icon, as a fetch computes it.
        d.consultas.tbConsRepMensajes.recalculate();
        // Opened without rows, so what grabaTabla notes from this table was put there by the pane.
        DataModules::openLocal(d.mantenimientos.tbRepMensajesEnviados);
        distribucion::PaginaMensajesRep::Contexto c;
        c.ventana = &paginas;
        c.enviados = &d.mantenimientos.tbRepMensajesEnviados;
        // Evaluated at each call, so a case can fill seleccion after the pane has been built.
        c.repartidoresSeleccionados = [this] { return seleccion; };
        // The constructor's parameter has the same name and is not captured. The member must be
        // named through this, and it is also the one that still exists when the pane asks later.
        c.puedeMarcarLeidos = [this] { return this->le; };
        // Stands in for the save request. It notes which table was sent, adds the rows in the case
        // of the sent messages, and answers with grabado.
        c.grabaTabla = [this](dataset::MemTable& t) {
            QStringList filas;
            // The walk below leaves the cursor past the last row. The bookmark brings it back, so
            // the pane goes on from the row it was on when it asked for the save.
            const dataset::MemTable::Bookmark marca = t.bookmark();
            for (t.first(); !t.eof(); t.next()) {
                // Rows of the messages table are not noted. Its entry is then the table name and a
                // blank, which trimmed() cuts to "CONS_REP_MENSAJES".
                if (&t == &d.mantenimientos.tbRepMensajesEnviados)
                    filas << t.value(u"V_COD_REP"_s).toString() + u' ' + t.value(u"V_SENT"_s).toString() + u' '
                                 + t.value(u"V_COD_AGE"_s).toString() + u' ' + t.value(u"V_MENSAJE"_s).toString();
            }
            t.gotoBookmark(marca);
            grabaciones << QString(t.logicalName() + u' ' + filas.join(u'|')).trimmed();
            // An accepted save leaves no pending changes. After a refused one they stay in the
            // table, and it is up to the pane to undo them, which the refusal cases check.
            if (grabado)
                t.clearChanges();
            return grabado;
        };
        c.refresca = [this] { ++refrescos; };
        c.mensaje = [this](const QString& texto, const QString& titulo) { cajas << titulo + u": "_s + texto; };
        // The context is moved into the pane, so it must be filled in completely before this
        // point.
        pagina = new distribucion::PaginaMensajesRep(modelo, std::move(c), &paginas);
        pagina->AnadeA(paginas);
        pagina->Crea(comandos);
        paginas.show();
        // Cases such as marking read start on REP01 without calling enfoca, so the filter has to
        // be applied once here.
        pagina->FiltraMensajes();
    }
    // A destructor's body runs before the members are destroyed, so the table is closed while the
    // pane and the objects its lambdas use still exist.
    ~MensajesSinVentana() { d.mantenimientos.tbRepMensajesEnviados.close(); }

    // "id read" of the rows the pane shows.
    QStringList vistos() const
    {
        // Lists the rows that pass the filter of the moment, "1 0" being message 1 unread. The
        // cursor ends past the last row and is not put back, so a caller that then wants one row
        // must locate it.
        QStringList out;
        dataset::MemTable& t = modelo.Mensajes();
        for (t.first(); !t.eof(); t.next())
            out << t.value(u"I_ID"_s).toString() + u' ' + (t.value(u"B_LEIDO"_s).toBool() ? u"1"_s : u"0"_s);
        return out;
    }
    QString pie(const char* campo) const
    {
        // The counts are shown as footers of ordinary columns, so each is found by the field of
        // the column it stands under.
        widgets::GridTableView& v = *pagina->Vista();
        return v.footerSummaryText(v.columnByField(QString::fromUtf8(campo)));
    }
    void enfoca(const QString& repartidor)
    {
        // A failed ASSERT leaves only this helper, not the test that called it. The calling test
        // would go on with the previous courier's messages.
        ASSERT_TRUE(modelo.Repartidores().locate(u"V_COD"_s, repartidor));
        pagina->FiltraMensajes();
    }

    // The model is built on tables that belong to d, so d has to be declared first; it is then
    // also destroyed after the model.
    DataModules d;
    ModeloInfControlRep modelo{d.consultas.tbConsControlRep, d.consultas.tbConsRepMensajes};
    QTabWidget paginas;
    ComandosFormulario comandos;
    distribucion::PaginaMensajesRep* pagina = nullptr;
    bool le = true;
    // The answer of the pretended save, read at each call, so a case can refuse one save and
    // accept the next.
    bool grabado = true;
    QStringList seleccion;
    // One entry for each save asked for, whatever the number of rows. An empty list therefore
    // proves that no request was made.
    QStringList grabaciones;
    QStringList cajas;
    int refrescos = 0;
};

} // namespace

TEST(PaginaMensajesRepTest, TheFocusedCouriersMessagesWithTheirCountsAndTitle)
{
    MensajesSinVentana m;
    EXPECT_EQ(m.pagina->objectName(), u"tsMensajes"_s);
    EXPECT_EQ(m.paginas.tabText(0), u"&Mensajes"_s);
    QStringList captions;
    for (const widgets::GridColumn* c : m.pagina->Vista()->columns())
        if (c->isVisible())
            captions << c->caption();
    // Also guards the next line: a visible caption means there is at least one column, so first()
    // has something to return.
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_EQ(m.pagina->Vista()->columns().first()->fieldName(), u"CV_TIPO"_s) << "the direction's icon first";
    EXPECT_EQ(captions.mid(1), (QStringList{u"Mensaje"_s, u"Usuario alta"_s, u"Fecha/Hora alta"_s, u"Usuario lectura"_s,
                                     u"Fecha/Hora lectura"_s}));
    QStringList botones;
    for (QStringView b : {distribucion::PaginaMensajesRep::Imprimir, distribucion::PaginaMensajesRep::FiltroAv, distribucion::PaginaMensajesRep::BorraFiltros, distribucion::PaginaMensajesRep::Leido})
        botones << m.pagina->Boton(b.toString())->text();
    EXPECT_EQ(botones, (QStringList{u"Imprimir mensajes enviados y recibidos"_s, u"Filtro avanzado"_s, u"Eliminar filtros"_s,
                                    u"Marcar como leído"_s}));
    // Kept for the end of the test, where cellText needs this same column to give the text shown
    // for each row.
    const widgets::GridColumn* tipo = m.pagina->Vista()->columnByField(u"CV_TIPO"_s);
    QStringList tipos;
    for (const auto& i : tipo->imageItems())
        tipos << i.value.toString() + u' ' + i.description;
    EXPECT_EQ(tipos, (QStringList{u"3 Enviado"_s, u"4 Leído"_s, u"2 Recibido"_s, u"1 Leído"_s}));

    // A sent message that nobody has read counts as unread too: REP01 has three messages and one
    // read, so the footer must say two unread, messages 1 and 3.
    const struct {
        const char* repartidor;
        QStringList filas;
        int total, leidos;
        QString titulo;
    } cases[] = {
        {"REP01", {u"1 0"_s, u"2 1"_s, u"3 0"_s}, 3, 1, u"Mensajes (Repartidor: REP01 Repartidor Uno)"_s},
        {"REP02", {u"4 0"_s}, 1, 0, u"Mensajes (Repartidor: REP02 Repartidor Dos)"_s},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.repartidor);
        m.enfoca(QString::fromUtf8(k.repartidor));
        EXPECT_EQ(m.vistos(), k.filas);
        EXPECT_EQ(m.pagina->Total(), k.total);
        EXPECT_EQ(m.pagina->Leidos(), k.leidos);
        EXPECT_EQ(m.pie("V_COD_USU_ALTA"), u"Total: %1 mensaje/s"_s.arg(k.total));
        EXPECT_EQ(m.pie("D_FEC_HORA_ALTA"), u"Leídos: %1 mensaje/s"_s.arg(k.leidos));
        EXPECT_EQ(m.pie("V_COD_USU_LEIDO"), u"No leídos: %1 mensaje/s"_s.arg(k.total - k.leidos));
        EXPECT_EQ(m.pagina->Titulo(), k.titulo);
    }
    // The received and read one shows as read, the sent one as sent.
    m.enfoca(u"REP01"_s);
    widgets::GridTableView& v = *m.pagina->Vista();
    QStringList textos;
    for (int fila = 0; fila < v.rowCount(); ++fila)
        textos << v.cellText(fila, tipo);
    EXPECT_EQ(textos, (QStringList{u"Recibido"_s, u"Leído"_s, u"Enviado"_s}));

    // No courier: no message and the bare title.
    m.modelo.Repartidores().close();
    // Reopened without rows, so there is no focused courier for the filter to take.
    DataModules::openLocal(m.modelo.Repartidores());
    m.pagina->FiltraMensajes();
    EXPECT_TRUE(m.vistos().isEmpty());
    EXPECT_EQ(m.pagina->Total(), 0);
    EXPECT_EQ(m.pagina->Titulo(), u"Mensajes"_s);
}

TEST(PaginaMensajesRepTest, MarkingReadTouchesOnlyTheReceivedUnreadRowsOfTheSelection)
{
    MensajesSinVentana m;
    widgets::GridTableView& v = *m.pagina->Vista();
    v.setMultiSelect(true);
    // The three rows of REP01 are one of each kind: 1 received and unread, 2 received and read, 3
    // sent and unread. Only the first may change.
    v.selectRows({0, 1, 2});
    ASSERT_EQ(v.selectedRows().size(), 3);
    ASSERT_TRUE(m.comandos.pulsa(distribucion::PaginaMensajesRep::Leido.toString()));
    // A single entry: the selection is saved with one request, not one for each row.
    EXPECT_EQ(m.grabaciones, QStringList{u"CONS_REP_MENSAJES"_s});
    // With the filter off the list also takes in message 4 of REP02, which proves that marking did
    // not reach another courier's rows.
    m.modelo.Mensajes().setFiltered(false);
    EXPECT_EQ(m.vistos(), (QStringList{u"1 1"_s, u"2 1"_s, u"3 0"_s, u"4 0"_s}));
    dataset::MemTable& t = m.modelo.Mensajes();
    // vistos() left the cursor at the end, so each row is located before its fields are read.
    ASSERT_TRUE(t.locate(u"I_ID"_s, 1));
    EXPECT_EQ(t.value(u"V_COD_USU_LEIDO"_s).toString(), u"DEMO"_s);
    EXPECT_EQ(t.value(u"D_FEC_HORA_LEIDO"_s).kind(), core::VariantKind::DateTime) << "a date-time, not a text";
    // The icon's value is computed from the row and has to follow the change, here to 1, one of
    // the two values shown as "Leído".
    EXPECT_EQ(t.value(u"CV_TIPO"_s).toString(), u"1"_s);
    ASSERT_TRUE(t.locate(u"I_ID"_s, 2));
    EXPECT_TRUE(t.value(u"V_COD_USU_LEIDO"_s).isEmpty()) << "already read: untouched";
    ASSERT_TRUE(t.locate(u"I_ID"_s, 3));
    EXPECT_TRUE(t.value(u"D_FEC_HORA_LEIDO"_s).isEmpty()) << "sent: untouched";
    m.pagina->FiltraMensajes();
    EXPECT_EQ(m.pagina->Leidos(), 2);

    // Nothing left to mark: no request. A refused save puts the rows back.
    m.grabaciones.clear();
    // Messages 1 and 2 are read by now and 3 is a sent one, so the same selection holds nothing to
    // mark.
    v.selectRows({0, 1, 2});
    m.comandos.pulsa(distribucion::PaginaMensajesRep::Leido.toString());
    EXPECT_TRUE(m.grabaciones.isEmpty());
    m.enfoca(u"REP02"_s);
    m.grabado = false;
    v.selectRows({0});
    m.comandos.pulsa(distribucion::PaginaMensajesRep::Leido.toString());
    EXPECT_EQ(m.grabaciones, QStringList{u"CONS_REP_MENSAJES"_s});
    // The request was made and refused, so message 4 must show as unread again and not keep the
    // mark in the local table.
    EXPECT_EQ(m.vistos(), QStringList{u"4 0"_s});
}

TEST(PaginaMensajesRepTest, MarkingReadNeedsTheWindowsRightLE)
{
    // The right is withheld from the start, since the button's state is checked as the pane leaves
    // it once created. Pressing the command must fail as well, not just look disabled.
    MensajesSinVentana m(false);
    EXPECT_FALSE(m.pagina->Boton(distribucion::PaginaMensajesRep::Leido.toString())->isEnabled());
    EXPECT_FALSE(m.comandos.pulsa(distribucion::PaginaMensajesRep::Leido.toString()));
    EXPECT_TRUE(m.grabaciones.isEmpty());
}

TEST(PaginaMensajesRepTest, SendingGivesOneRowPerSelectedCourierAndRefusesNoCourierAndAnEmptyMessage)
{
    const struct {
        const char* name;
        QStringList seleccion;
        QString texto;
        QStringList cajas;
        QStringList grabaciones;
        int refrescos;
        QString memo;
    } cases[] = {
        {"no courier selected", {}, u"Hola"_s, {u"Error: Debe seleccionar algún repartidor"_s}, {}, 0, u"Hola"_s},
        {"an empty message", {u"REP01"_s}, QString(), {u"Error: Debe indicar el texto del mensaje"_s}, {}, 0, QString()},
        {"blanks only", {u"REP01"_s}, u"   "_s, {u"Error: Debe indicar el texto del mensaje"_s}, {}, 0, u"   "_s},
        {"one courier", {u"REP02"_s}, u"  Vuelve  "_s, {}, {u"REP_MENSAJES_ENVIADOS REP02 3 000001 Vuelve"_s}, 1, QString()},
        {"two couriers, in selection order",
         {u"REP02"_s, u"REP01"_s},
         u"Llama"_s,
         {},
         {u"REP_MENSAJES_ENVIADOS REP02 3 000001 Llama|REP01 3 000001 Llama"_s},
         1,
         QString()},
    };
    // Each case gets a fixture of its own, so the boxes, saves and refreshes counted belong to
    // that case alone.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        MensajesSinVentana m;
        m.seleccion = k.seleccion;
        m.pagina->mMensaje->setPlainText(k.texto);
        m.pagina->mMensaje->setFocus();
        // Sends through the Return key in the memo, the way a user does; the next test calls
        // EnviaMensaje directly.
        QTest::keyClick(m.pagina->mMensaje, Qt::Key_Return);
        EXPECT_EQ(m.cajas, k.cajas);
        EXPECT_EQ(m.grabaciones, k.grabaciones);
        EXPECT_EQ(m.refrescos, k.refrescos);
        // The memo is emptied only by a successful send. A refused text stays exactly as typed, so
        // "   " keeps its three blanks, although "  Vuelve  " is sent without its own.
        EXPECT_EQ(m.pagina->mMensaje->toPlainText(), k.memo);
    }
}

TEST(PaginaMensajesRepTest, ARefusedSendKeepsTheMemoAndSendsNothingAgain)
{
    MensajesSinVentana m;
    m.seleccion = {u"REP01"_s};
    m.grabado = false;
    m.pagina->mMensaje->setPlainText(u"Primero"_s);
    m.pagina->EnviaMensaje();
    EXPECT_EQ(m.pagina->mMensaje->toPlainText(), u"Primero"_s);
    EXPECT_EQ(m.refrescos, 0);
    m.grabado = true;
    // The refused attempt was noted as well, so it is cleared to leave only the second one. Had
    // the row of "Primero" stayed in the table, it would now appear joined to that of "Segundo".
    m.grabaciones.clear();
    m.pagina->mMensaje->setPlainText(u"Segundo"_s);
    m.pagina->EnviaMensaje();
    EXPECT_EQ(m.grabaciones, QStringList{u"REP_MENSAJES_ENVIADOS REP01 3 000001 Segundo"_s});

    // At most 250 characters, typed or pasted.
    m.pagina->mMensaje->setPlainText(QString(300, u'x'));
    EXPECT_EQ(m.pagina->mMensaje->toPlainText().size(), distribucion::PaginaMensajesRep::LongitudMensaje);
}
