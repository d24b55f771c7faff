// The detail tabs of the route window against tables of their own and a fake context: what each
// post and delete adds to the route's lists, the key cells, the default courier's tick and the
// lookups of the codes.
#include "distribution/routes/PaginaRutaDisCP.h"
#include "distribution/routes/PaginaRutaDisRep.h"
#include "distribution/routes/PaginaRutaDisTipoServ.h"
#include "distribution/routes/RutaDistribucionMostrada.h"

#include "framework/forms/ComandosFormulario.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/ContextoPaginaSinHost.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Builds an open, empty table from field names alone. A name that starts with B_ becomes a boolean
// of size 0, any other a string of 60, so the prefix decides whether a tick can be stored.
std::unique_ptr<MemTable> tablaPaginasRutaDisTest(const QStringList& campos)
{
    auto t = std::make_unique<MemTable>();
    for (const QString& c : campos)
        t->addField(dataset::Field(c, c.startsWith(u"B_"_s) ? dataset::FieldType::Boolean : dataset::FieldType::String,
                                   c.startsWith(u"B_"_s) ? 0 : 60));
    t->open();
    return t;
}

// Appends and posts in one go, so the table's post handlers run on every call. Rows added before a
// page's Engancha are therefore existing data, and those added after it count as the user's
// changes.
void filaPaginasRutaDisTest(MemTable& t, const QList<std::pair<QString, core::Variant>>& valores)
{
    t.append();
    for (const auto& [campo, valor] : valores)
        t.setValue(campo, valor);
    t.post();
}

// Flattens the ranges to "ini-fin" texts, so a failed comparison prints something readable.
QStringList rangosPaginasRutaDisTest(const QList<RangoCPRuta>& l)
{
    QStringList out;
    for (const RangoCPRuta& r : l)
        out << r.ini + u'-' + r.fin;
    return out;
}

} // namespace

TEST(PaginasRutaDisTest, PostsAndDeletesOfRangesFeedTheListsAndTheTablesOwnHandlersStillRun)
{
    auto t = tablaPaginasRutaDisTest({u"V_COD_AGE"_s, u"V_COD_RUT_DIS"_s, u"V_CP_INI"_s, u"V_CP_FIN"_s});
    // Posted before Engancha, so this range stands for one the route already had and does not
    // enter the list of added ones.
    filaPaginasRutaDisTest(*t, {{u"V_CP_INI"_s, u"28001"_s}, {u"V_CP_FIN"_s, u"28001"_s}});
    int propios = 0;
    // The table's own handler is set before the page hooks in. The count shows that the page calls
    // it as well and does not replace it.
    t->setBeforePost([&propios](MemTable&) { ++propios; });
    ContextoPaginaSinHost<RutaDistribucionMostrada> s;
    RutaDistribucionMostrada& ruta = s.modelo;
    distribucion::PaginaRutaDisCP pagina(s.contexto, *t);
    ComandosFormulario comandos;
    pagina.Crea(comandos);
    EXPECT_EQ(pagina.objectName(), u"tsCodigoPostal"_s);
    EXPECT_EQ(pagina.Caption(), u"&Código postal"_s);
    pagina.Engancha();

    // Three posts, one listed range: the repeated 28002-28005 is not listed twice, and the one
    // with a blank end is left out. The table's own handler still runs for all three.
    filaPaginasRutaDisTest(*t, {{u"V_CP_INI"_s, u"28002"_s}, {u"V_CP_FIN"_s, u"28005"_s}});
    filaPaginasRutaDisTest(*t, {{u"V_CP_INI"_s, u"28002"_s}, {u"V_CP_FIN"_s, u"28005"_s}});
    filaPaginasRutaDisTest(*t, {{u"V_CP_INI"_s, u"28006"_s}, {u"V_CP_FIN"_s, u" "_s}});
    EXPECT_EQ(rangosPaginasRutaDisTest(ruta.CP()), QStringList{u"28002-28005"_s});
    EXPECT_EQ(propios, 3);
    // Deleting a range added in this session just takes it off the added list. Deleting 28001,
    // which was there before, is what puts a range in CPBorr.
    ASSERT_TRUE(t->locate(u"V_CP_INI"_s, core::Variant(u"28002"_s)));
    t->deleteRecord();
    ASSERT_TRUE(t->locate(u"V_CP_INI"_s, core::Variant(u"28001"_s)));
    t->deleteRecord();
    EXPECT_TRUE(ruta.CP().isEmpty());
    EXPECT_EQ(rangosPaginasRutaDisTest(ruta.CPBorr()), QStringList{u"28001-28001"_s});

    // After Restaura the page no longer listens: the next post still raises the table's own count
    // to 4, but the route's lists stay as they were.
    pagina.Restaura();
    filaPaginasRutaDisTest(*t, {{u"V_CP_INI"_s, u"28001"_s}, {u"V_CP_FIN"_s, u"28001"_s}});
    EXPECT_EQ(propios, 4);
    EXPECT_EQ(rangosPaginasRutaDisTest(ruta.CPBorr()), QStringList{u"28001-28001"_s});
}

// Follows one table through browse, edit and insert, checking which cells can be typed in each
// state, and then through a pending row that is posted and one that is refused.
TEST(PaginasRutaDisTest, TheKeyCellsAreTypedOnlyInTheRowBeingInserted)
{
    auto t = tablaPaginasRutaDisTest({u"V_COD_AGE"_s, u"V_COD_RUT_DIS"_s, u"V_CP_INI"_s, u"V_CP_FIN"_s});
    filaPaginasRutaDisTest(*t, {{u"V_CP_INI"_s, u"28001"_s}, {u"V_CP_FIN"_s, u"28001"_s}});
    ContextoPaginaSinHost<RutaDistribucionMostrada> s;
    RutaDistribucionMostrada& ruta = s.modelo;
    distribucion::PaginaRutaDisCP pagina(s.contexto, *t);
    ComandosFormulario comandos;
    pagina.Crea(comandos);
    pagina.Engancha();
    // Asks the columns again on every call, since what can be edited changes with the state of the
    // table.
    const auto editables = [&pagina] {
        QStringList out;
        for (const widgets::GridColumn* c : pagina.Vista()->columns())
            if (c->isEditable())
                out << c->fieldName();
        return out;
    };
    EXPECT_TRUE(pagina.Vista()->options().inserting);
    EXPECT_TRUE(pagina.Vista()->navigatorVisible());
    EXPECT_TRUE(editables().isEmpty()) << editables().join(u',').toStdString();
    t->edit();
    EXPECT_TRUE(editables().isEmpty()) << "an existing range is not changed";
    t->cancel();
    // Only a new row opens cells, and only the two ends of the range. The branch and route codes
    // are not for the user to type.
    t->append();
    EXPECT_EQ(editables(), (QStringList{u"V_CP_INI"_s, u"V_CP_FIN"_s}));
    t->setValue(u"V_CP_INI"_s, u"28010"_s);
    t->setValue(u"V_CP_FIN"_s, u"28011"_s);
    // Leaving the tab (or the grid) posts the row being inserted.
    pagina.GrabaPendiente();
    EXPECT_EQ(t->state(), MemTable::State::Browse);
    EXPECT_TRUE(editables().isEmpty());
    EXPECT_EQ(rangosPaginasRutaDisTest(ruta.CP()), QStringList{u"28010-28011"_s});
    // A refused post keeps the row as typed, in insert mode.
    pagina.Restaura();
    // The order matters: Restaura takes the page's handlers off, the throwing one is set as the
    // table's own, and Engancha hooks the page in again over it. Setting it while the page was
    // hooked would have displaced the page's handler.
    t->setBeforePost([](MemTable&) { throw core::Exception(u"Falta un dato"_s); });
    pagina.Engancha();
    t->append();
    t->setValue(u"V_CP_INI"_s, u"28020"_s);
    EXPECT_THROW(pagina.GrabaPendiente(), core::Exception);
    EXPECT_EQ(t->state(), MemTable::State::Insert);
    EXPECT_EQ(t->value(u"V_CP_INI"_s).toString(), u"28020"_s);
    // The refused range must not reach the route's list, which still holds just the one posted
    // before.
    EXPECT_EQ(rangosPaginasRutaDisTest(ruta.CP()), QStringList{u"28010-28011"_s});
    t->cancel();
    // The two rows left are 28001, there from the start, and 28010, posted by GrabaPendiente.
    // Cancelling drops the refused one.
    EXPECT_EQ(t->recordCount(), 2);
}

TEST(PaginasRutaDisTest, ServiceTypesTakeTheirDescriptionAndF3OpensTheirLookup)
{
    auto t = tablaPaginasRutaDisTest({u"V_COD_AGE"_s, u"V_COD_RUT_DIS"_s, u"V_COD_TIPO_SERV"_s, u"V_DES_TIPO_SERV"_s});
    auto consulta = tablaPaginasRutaDisTest({u"V_COD"_s, u"V_DES"_s});
    // The lookup knows a single code, so 48 is the valid case and any other code the unknown one.
    filaPaginasRutaDisTest(*consulta, {{u"V_COD"_s, u"48"_s}, {u"V_DES"_s, u"Entrega en 48 horas"_s}});
    QStringList abiertas;
    distribucion::PaginaDetalleRutaDis::Contexto contexto;
    // Stands in for the lookup window: it notes which class was asked for and which fields map to
    // which, then writes a choice into the target row and returns true, as if the user had
    // accepted it.
    contexto.elige = [&abiertas](const QString& clase, MemTable& destino, const QStringList& origen, const QStringList& campos) {
        abiertas << clase + u' ' + origen.join(u',') + u'>' + campos.join(u',');
        destino.setValue(u"V_COD_TIPO_SERV"_s, u"48"_s);
        destino.setValue(u"V_DES_TIPO_SERV"_s, u"Entrega en 48 horas"_s);
        return true;
    };
    ContextoPaginaSinHost<RutaDistribucionMostrada> s;
    RutaDistribucionMostrada& ruta = s.modelo;
    distribucion::PaginaRutaDisTipoServ pagina(s.contexto, *t, *consulta, contexto);
    ComandosFormulario comandos;
    pagina.Crea(comandos);
    pagina.Engancha();
    // Only the code is given; posting the row has to bring the description from the lookup table.
    filaPaginasRutaDisTest(*t, {{u"V_COD_TIPO_SERV"_s, u"48"_s}});
    EXPECT_EQ(t->value(u"V_DES_TIPO_SERV"_s).toString(), u"Entrega en 48 horas"_s);
    filaPaginasRutaDisTest(*t, {{u"V_COD_TIPO_SERV"_s, u"99"_s}});
    // An unknown code is cleared, as the lookups clear it, and goes unlisted.
    EXPECT_TRUE(t->value(u"V_COD_TIPO_SERV"_s).toString().trimmed().isEmpty());
    EXPECT_EQ(ruta.TiposServ(), QStringList{u"48"_s});

    // F3 on the row being inserted: the choice copied into it, posted by the grid.
    t->append();
    EXPECT_TRUE(pagina.Busca());
    // Busca fills the row but does not post it, so the user can still cancel the insertion.
    EXPECT_EQ(t->state(), MemTable::State::Insert);
    t->post();
    // The three rows are the first 48, the one whose code was cleared, and the second 48. The list
    // still shows 48 once, because a code already listed is not added again.
    EXPECT_EQ(t->recordCount(), 3);
    EXPECT_EQ(abiertas, QStringList{u"TfManConsTipoServ V_COD,V_DES>V_COD_TIPO_SERV,V_DES_TIPO_SERV"_s});
    EXPECT_EQ(ruta.TiposServ(), QStringList{u"48"_s});
}

// Moves the default mark from one courier to another, removes it, and then adds and deletes
// couriers, comparing the table and the route's list after the changes.
TEST(PaginasRutaDisTest, TickingACourierUnticksTheOthersAndEveryFlagReachesTheList)
{
    auto t = tablaPaginasRutaDisTest({u"V_COD_AGE"_s, u"V_COD_RUT_DIS"_s, u"V_COD_REP"_s, u"V_NOM_REP"_s, u"B_PREDETERMINADO"_s});
    auto consulta = tablaPaginasRutaDisTest({u"V_COD"_s, u"V_NOM"_s});
    filaPaginasRutaDisTest(*consulta, {{u"V_COD"_s, u"REP05"_s}, {u"V_NOM"_s, u"Repartidor Cinco"_s}});
    // Four couriers exist before the page hooks in, and only REP01 starts as the default.
    for (const char16_t* cod : {u"REP01", u"REP02", u"REP03", u"REP04"})
        filaPaginasRutaDisTest(*t, {{u"V_COD_REP"_s, QString::fromUtf16(cod)}, {u"B_PREDETERMINADO"_s, QStringView(cod) == u"REP01"}});
    ContextoPaginaSinHost<RutaDistribucionMostrada> s;
    RutaDistribucionMostrada& ruta = s.modelo;
    // The route is started in edit mode before the page is hooked. One table serves for all three
    // arguments, as this test looks at the couriers alone.
    ruta.Inicia(TModoDatos::moEdicion, *t, *t, *t);
    distribucion::PaginaRutaDisRep pagina(s.contexto, *t, *consulta);
    ComandosFormulario comandos;
    pagina.Crea(comandos);
    pagina.Engancha();

    // Walks the whole table and marks the default with an asterisk. It leaves the cursor at the
    // end, so each later edit has to locate its row again.
    const auto marcas = [&t] {
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            out << t->value(u"V_COD_REP"_s).toString() + (t->value(u"B_PREDETERMINADO"_s).toBool() ? u"*"_s : QString());
        return out;
    };
    const auto lista = [&ruta] {
        QStringList out;
        for (const RepartidorRuta& r : ruta.Repartidores())
            out << r.cod + (r.predeterminado ? u"*"_s : QString());
        return out;
    };
    ASSERT_TRUE(t->locate(u"V_COD_REP"_s, core::Variant(u"REP03"_s)));
    t->edit();
    t->setValue(u"B_PREDETERMINADO"_s, true);
    t->post();
    // Lets anything the post left queued in the event loop run before the marks are read. The
    // asterisk must have moved from REP01 to REP03 in the table and in the list alike.
    QCoreApplication::processEvents();
    EXPECT_EQ(marcas(), (QStringList{u"REP01"_s, u"REP02"_s, u"REP03*"_s, u"REP04"_s}));
    EXPECT_EQ(lista(), (QStringList{u"REP01"_s, u"REP02"_s, u"REP03*"_s, u"REP04"_s}));

    ASSERT_TRUE(t->locate(u"V_COD_REP"_s, core::Variant(u"REP03"_s)));
    t->edit();
    // Unticking the default does not pass the mark to anyone else: no courier has it, and
    // FaltaPredeterminado reports that.
    t->setValue(u"B_PREDETERMINADO"_s, false);
    t->post();
    QCoreApplication::processEvents();
    EXPECT_EQ(lista(), (QStringList{u"REP01"_s, u"REP02"_s, u"REP03"_s, u"REP04"_s}));
    EXPECT_TRUE(ruta.FaltaPredeterminado());

    // A row without a code is not listed; a new courier's name comes from the lookup.
    filaPaginasRutaDisTest(*t, {{u"V_COD_REP"_s, u""_s}});
    filaPaginasRutaDisTest(*t, {{u"V_COD_REP"_s, u"REP05"_s}, {u"B_PREDETERMINADO"_s, true}});
    // Read at once, while the cursor is still on the row just posted.
    EXPECT_EQ(t->value(u"V_NOM_REP"_s).toString(), u"Repartidor Cinco"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(lista(), (QStringList{u"REP01"_s, u"REP02"_s, u"REP03"_s, u"REP04"_s, u"REP05*"_s}));
    ASSERT_TRUE(t->locate(u"V_COD_REP"_s, core::Variant(u"REP02"_s)));
    // REP02 was in the route's list, so deleting it takes it off there, and nothing is added to
    // the deleted couriers.
    t->deleteRecord();
    EXPECT_EQ(lista(), (QStringList{u"REP01"_s, u"REP03"_s, u"REP04"_s, u"REP05*"_s}));
    EXPECT_TRUE(ruta.RepartidoresBorr().isEmpty());
}

