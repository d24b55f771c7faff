/*
 * Works the controls of the traceability report window against a demo server and checks the lists,
 * enabled states, messages and rows that result. Each test builds a fixture that sets a user type,
 * opens the window and gives short ways to a side, to saving and loading a filter and to the
 * shipments listed. Controls are set first, then F5 or the apply method runs the query, and the
 * rows are read from the model's table. Loading a saved filter restores controls without running
 * the query, so it has to be applied again to renew the rows.
 */
#include "reports/traceability/readings/TfInfTrazabilidad.h"

#include "base/appGlobales.h"
#include "framework/forms/BarraFiltrosUsuario.h"
#include "framework/forms/FiltrosUsuario.h"
#include "framework/forms/TfGuardaFiltroActual.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/TimeEdit.h"
#include "reports/traceability/readings/ModeloInfTrazabilidad.h"
#include "reports/traceability/readings/PaginaCargoTraz.h"
#include "reports/traceability/readings/PaginaFechasTraz.h"
#include "reports/traceability/readings/PaginaLadoTraz.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// One open window with its server and session. The user type is set before the window is created,
// and the guard and the server exist by then because members are built ahead of the constructor
// body.
struct VentanaTraz {
    explicit VentanaTraz(const char* tipoUsuario = "1") : o(QString(), true)
    {
        SesionActiva.TipoUsuario = QString::fromLatin1(tipoUsuario);
        dataset::MemTable& perfiles = o.d->client.tbPerfiles;
        DataModules::openLocal(perfiles);
        perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnInfTrazabilidad"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
        form.reset(TfFormBase::Nuevo<TfInfTrazabilidad>());
        form->setNomMenu(u"bbtnInfTrazabilidad"_s);
        form->setCaptionMenu(u"Informe"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Index 0 is the origin, 1 the destination and 2 the other branches. The page belongs to the
    // form, so the reference must not outlive the fixture.
    PaginaLadoTraz& lado(int i) const { return *form->PaginaLado(i); }
    void guarda(const QString& nombre) const
    {
        // Saving opens a modal dialog that holds up the call below until it closes, so the answer
        // is queued first and runs in the dialog's own event loop. A failed ASSERT here leaves the
        // lambda, not the test.
        QTimer::singleShot(0, [nombre] {
            auto* d = qobject_cast<TfGuardaFiltroActual*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->edNombreFiltro->setText(nombre);
            d->bAcepta->click();
        });
        form->BarraFiltros().bbtnGuardarFiltroClick();
    }
    void carga(int indice) const
    {
        form->BarraFiltros().Combo()->setCurrentIndex(indice);
        form->BarraFiltros().bbtnCargarFiltroClick();
    }
    // The demo's traceability shipments listed (delivery notes 93xx), in order.
    QStringList envios() const
    {
        // An inactive table gives an empty list, the same as a query without matches. Note
        // 0000000521 starts with the prefix and is kept as 0521; notes without the prefix are
        // skipped. The walk moves the table's own cursor and leaves it past the last row.
        QStringList out;
        dataset::MemTable& t = form->Modelo().Tabla();
        if (!t.isActive())
            return out;
        for (t.first(); !t.eof(); t.next())
            if (t.value(u"V_ALBARAN"_s).toString().startsWith(u"000000052"_s))
                out << t.value(u"V_ALBARAN"_s).toString().right(4);
        out.sort();
        return out;
    }

    // Members are destroyed in reverse order: the window, then the server it works with, then the
    // session guard. Declaring form first would leave the window alive after its server.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    std::unique_ptr<TfInfTrazabilidad> form;
};

} // namespace

TEST(TfInfTrazabilidadTest, LasPestanasLaBarraYF5ConLosEnviosDelDia)
{
    VentanaTraz v;
    EXPECT_EQ(v.form->windowTitle(), u"Informe de trazabilidad"_s);
    QStringList pestanas;
    for (int i = 0; i < v.form->pcRangoAgencias->count(); ++i)
        pestanas << v.form->pcRangoAgencias->tabText(i);
    EXPECT_EQ(pestanas, (QStringList{u"&Cargo"_s, u"&Origen"_s, u"Desti&no"_s, u"Otras &agencias"_s, u"Últ. &estado"_s, u"Tipo &servicios"_s}));
    EXPECT_EQ(v.form->pcRangoAgencias->currentWidget(), v.form->Cargo());
    const struct {
        const char* boton;
        const char* titulo;
        const char* ayuda;
    } botones[] = {{"bbtnEnvio", "Ir a envío", "Ir a envío"},
                   {"bbtnCargarFiltro", "Cargar filtro seleccionado", "Carga el filtro seleccionado"},
                   {"bbtnGuardarFiltro", "Guardar filtro actual", "Guarda el filtro actual"},
                   {"bbtnBorrarFiltro", "Borrar filtro seleccionado", "Borra el filtro seleccionado"}};
    for (const auto& b : botones) {
        SCOPED_TRACE(b.boton);
        QAction* accion = v.form->barmngOtras->action(QString::fromUtf8(b.boton));
        ASSERT_NE(accion, nullptr);
        EXPECT_EQ(accion->text(), QString::fromUtf8(b.titulo));
        EXPECT_EQ(accion->toolTip(), QString::fromUtf8(b.ayuda));
    }
    EXPECT_EQ(v.form->BarraFiltros().Combo()->objectName(), u"cbbAplicarFiltro"_s);
    EXPECT_EQ(v.form->BarraFiltros().Combo()->toolTip(), u"Lista de filtros aplicables"_s);

    // In place before the first F5, it collects message texts up to the end of the test. The list
    // compared there has two texts, both belonging to the last F5, so the first two must pass
    // without a message.
    MessageBoxRecorder cajas;
    QTest::keyClick(v.form.get(), Qt::Key_F5);
    EXPECT_EQ(v.envios(), (QStringList{u"0521"_s, u"0522"_s, u"0523"_s, u"0524"_s}));
    // Lectura goes first: the parcels group is enabled with Sí alone, as the next test checks.
    // Together they narrow the four shipments of the first query to 0522.
    v.lado(1).rgLectura->setItemIndex(int(trazabilidad::Lectura::Si));
    v.lado(1).rgBultos->setItemIndex(int(trazabilidad::Bultos::Parciales));
    QTest::keyClick(v.form.get(), Qt::Key_F5);
    EXPECT_EQ(v.envios(), QStringList{u"0522"_s}) << "read in part at the destination";
    // Both boxes are unticked with nothing chosen in their place, so no state and no client is
    // left. One F5 reports both gaps, the state first, and runs no query, which is why 0522 is
    // still listed.
    v.form->Estados()->chbTodas()->setChecked(false);
    v.form->Cargo()->chbCli->setChecked(false);
    QTest::keyClick(v.form.get(), Qt::Key_F5);
    EXPECT_EQ(cajas.texts(), (QStringList{u"Debe indicar al menos un estado"_s, u"Debe rellenar al menos un campo en el filtro de clientes"_s}));
    EXPECT_EQ(v.envios(), QStringList{u"0522"_s}) << "the previous rows stay";
}

// The side rules: a branch's points follow its check, the administrators' points only for them,
// " Lectura " "No" checks and locks the points, " Bultos " only with "Sí"; the times only for a
// reading date.
TEST(TfInfTrazabilidadTest, LasReglasDeCadaLadoYLasHoras)
{
    // User type 3 is offered one point more of branch 000001 than type 1: PL0010, in its place
    // between PL0008 and PL0011.
    const struct {
        const char* tipo;
        QStringList puntos000001;
    } casos[] = {
        {"1", {u"PL0001"_s, u"PL0003"_s, u"PL0006"_s, u"PL0007"_s, u"PL0008"_s, u"PL0011"_s}},
        {"3", {u"PL0001"_s, u"PL0003"_s, u"PL0006"_s, u"PL0007"_s, u"PL0008"_s, u"PL0010"_s, u"PL0011"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        VentanaTraz v(c.tipo);
        PaginaLadoTraz& ori = v.lado(0);
        EXPECT_TRUE(ori.puntos.lista->codes().contains(u"PL0002"_s)) << "every branch's points while Todas";
        ori.agencias.todos->setChecked(false);
        EXPECT_EQ(ori.puntos.lista->itemCount(), 0);
        EXPECT_FALSE(ori.puntos.todos->isChecked());
        // With 000002 ticked before 000001, its points PL0002 and PL0021 must come ahead of
        // PL0001; a list sorted by code would start with PL0001. The tick on PL0002 lets the later
        // step show that it survives when 000001 is unticked.
        ori.agencias.lista->setItemChecked(ori.agencias.lista->indexOfCode(u"000002"_s), true);
        ori.agencias.lista->setItemChecked(ori.agencias.lista->indexOfCode(u"000001"_s), true);
        ori.puntos.lista->setItemChecked(ori.puntos.lista->indexOfCode(u"PL0002"_s), true);
        const QStringList norte = {u"PL0002"_s, u"PL0021"_s};
        EXPECT_EQ(ori.puntos.lista->codes(), norte + c.puntos000001) << "each branch's points as it was checked";
        ori.agencias.lista->setItemChecked(ori.agencias.lista->indexOfCode(u"000001"_s), false);
        EXPECT_EQ(ori.puntos.lista->codes(), norte) << "the other branch's points stay";
        EXPECT_EQ(ori.puntos.lista->checkedCodes(), QStringList{u"PL0002"_s}) << "with their checks";

        ori.rgLectura->setItemIndex(int(trazabilidad::Lectura::No));
        EXPECT_TRUE(ori.puntos.todos->isChecked());
        EXPECT_TRUE(ori.puntos.lista->allChecked());
        EXPECT_FALSE(ori.puntos.lista->isEnabled());
        EXPECT_FALSE(ori.rgBultos->isEnabled());
        // Back at Sí the list can be edited again but keeps the ticks that No set: the earlier
        // choice of PL0002 alone does not return.
        ori.rgLectura->setItemIndex(int(trazabilidad::Lectura::Si));
        EXPECT_TRUE(ori.puntos.lista->isEnabled());
        EXPECT_TRUE(ori.puntos.lista->allChecked());
        EXPECT_TRUE(ori.rgBultos->isEnabled());
        ori.rgLectura->setItemIndex(int(trazabilidad::Lectura::Todos));
        EXPECT_FALSE(ori.rgBultos->isEnabled());

        // This side has no parcels group, so its rgBultos is null and code that handles the three
        // sides alike must test it. Here No also locks the branches and their advanced filter.
        PaginaLadoTraz& otras = v.lado(2);
        EXPECT_EQ(otras.rgBultos, nullptr);
        otras.rgLectura->setItemIndex(int(trazabilidad::Lectura::No));
        EXPECT_FALSE(otras.agencias.lista->isEnabled());
        EXPECT_FALSE(otras.edFilAvAge->isEnabled());

        PaginaFechasTraz& fechas = *v.form->Fechas();
        // The combo's index is compared with the enum directly, so both must keep the same order
        // with the reading dates last: the hours are off for Documentación, Tránsito and Entrega
        // and on for the three Lectura entries.
        for (int tipo = 0; tipo < fechas.cbbFechas->count(); ++tipo) {
            fechas.cbbFechas->setCurrentIndex(tipo);
            EXPECT_EQ(fechas.teDesdeHora->isEnabled(), tipo >= int(trazabilidad::TipoFecha::LecturaOrigen)) << tipo;
            EXPECT_EQ(fechas.teHastaHora->isEnabled(), fechas.teDesdeHora->isEnabled());
        }
    }
}

// A filter saved, listed, loaded (the lists reset, then restored with their codes; the grid left as
// it was) and deleted, in the login's folder.
TEST(TfInfTrazabilidadTest, UnFiltroGuardadoSeCargaSinRefrescarYSeBorra)
{
    VentanaTraz v;
    PaginaLadoTraz& des = v.lado(1);
    des.rgLectura->setItemIndex(int(trazabilidad::Lectura::Si));
    des.rgBultos->setItemIndex(int(trazabilidad::Bultos::Parciales));
    des.agencias.todos->setChecked(false);
    des.agencias.lista->setItemChecked(des.agencias.lista->indexOfCode(u"000002"_s), true);
    EXPECT_FALSE(des.puntos.todos->isChecked()) << "Todas unticked unticks the points' Todos";
    // Ticked again after the branch was chosen, so the saved filter holds one branch with all its
    // points.
    des.puntos.todos->setChecked(true);
    v.form->Fechas()->cbbFechas->setCurrentIndex(int(trazabilidad::TipoFecha::LecturaDestino));
    v.guarda(u"Destino en parte"_s);
    // A copy of the object, asked again after the delete: its names must then follow what is
    // stored, not what was there when it was copied.
    const FiltrosUsuario filtros = v.form->BarraFiltros().Filtros();
    EXPECT_EQ(filtros.Nombres(), QStringList{u"Destino en parte"_s});
    EXPECT_TRUE(QFileInfo::exists(filtros.Fichero(0)));

    {
        MessageBoxRecorder avisos;
        v.form->bbtnAplicarFiltroClick();
        EXPECT_TRUE(avisos.texts().isEmpty()) << avisos.texts().join(u'|').toStdString();
    }
    const QStringList antes = v.envios();
    EXPECT_EQ(antes, QStringList{u"0522"_s}) << v.form->Modelo().Tabla().param(u"AddSQL"_s).value_or(core::Variant()).toString().toStdString();
    // Moves the controls away from the saved values, which also switches off the parcels group and
    // the hours and lists every branch's points. Without this the checks after the load would pass
    // even if it restored nothing.
    des.rgLectura->setItemIndex(int(trazabilidad::Lectura::Todos));
    des.agencias.todos->setChecked(true);
    v.form->Fechas()->cbbFechas->setCurrentIndex(int(trazabilidad::TipoFecha::Transito));
    v.carga(0);
    EXPECT_EQ(des.rgLectura->itemIndex(), int(trazabilidad::Lectura::Si));
    EXPECT_EQ(des.rgBultos->itemIndex(), int(trazabilidad::Bultos::Parciales));
    EXPECT_TRUE(des.rgBultos->isEnabled());
    EXPECT_FALSE(des.agencias.todos->isChecked());
    EXPECT_EQ(des.agencias.lista->checkedCodes(), QStringList{u"000002"_s});
    EXPECT_EQ(des.puntos.lista->codes(), (QStringList{u"PL0002"_s, u"PL0021"_s})) << "the points of the branch restored";
    EXPECT_EQ(v.form->Fechas()->cbbFechas->currentIndex(), int(trazabilidad::TipoFecha::LecturaDestino));
    EXPECT_TRUE(v.form->Fechas()->teDesdeHora->isEnabled());
    EXPECT_EQ(v.envios(), antes) << "loading does not run the query";
    v.form->bbtnAplicarFiltroClick();
    EXPECT_EQ(v.envios(), antes) << v.form->Modelo().Tabla().param(u"AddSQL"_s).value_or(core::Variant()).toString().toStdString();

    // The delete asks for confirmation and this recorder answers Yes. It acts on the filter
    // selected in the combo, so the entry is made current first.
    MessageBoxRecorder cajas(QMessageBox::Yes);
    v.form->BarraFiltros().Combo()->setCurrentIndex(0);
    v.form->BarraFiltros().bbtnBorrarFiltroClick();
    EXPECT_EQ(cajas.texts(), QStringList{u"¿Desea borrar el filtro seleccionado?"_s});
    EXPECT_TRUE(filtros.Nombres().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(filtros.Fichero(0)));
    EXPECT_EQ(v.form->BarraFiltros().Combo()->count(), 0);
}

// Only active branches are offered: the demo's closed 000009 is in no list of charge, origin,
// destination or other branches.
TEST(TfInfTrazabilidadTest, UnaAgenciaCerradaNoSeOfrece)
{
    VentanaTraz v;
    // Lists each item, ticked or not, so the comparison covers what is offered and not what is
    // chosen.
    const auto codigos = [](const widgets::CheckList& l) {
        QStringList out;
        for (int i = 0; i < l.itemCount(); ++i)
            out << l.itemCode(i);
        return out;
    };
    EXPECT_EQ(codigos(*v.form->Cargo()->chlbLista()), (QStringList{u"000001"_s, u"000002"_s, u"000012"_s, u"000013"_s}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(codigos(*v.lado(i).agencias.lista), (QStringList{u"000001"_s, u"000002"_s, u"000012"_s, u"000013"_s})) << i;
}

// A saved filter gives back each side's branches with their points listed as checking the branches
// one by one lists them (branch after branch, in the list's order), its stored points checked, and
// the charge branches with their box.
TEST(TfInfTrazabilidadTest, UnFiltroGuardadoListaLosPuntosComoMarcarLasAgencias)
{
    VentanaTraz v;
    const QStringList elegidas{u"000002"_s, u"000012"_s};
    PaginaLadoTraz& ori = v.lado(0);
    ori.agencias.todos->setChecked(false);
    // Ticks in the list's order, the order in which a load is expected to rebuild the points.
    // Ticking 000012 ahead of 000002 would list their points the other way round.
    for (int i = 0; i < ori.agencias.lista->itemCount(); ++i)
        if (elegidas.contains(ori.agencias.lista->itemCode(i)))
            ori.agencias.lista->setItemChecked(i, true);
    ASSERT_EQ(ori.agencias.lista->checkedCodes().size(), elegidas.size());
    // With four points or more, the alternate pattern below leaves at least two unticked and ticks
    // at least two: 0 off, 1 on, 2 off, 3 on.
    ASSERT_GT(ori.puntos.lista->itemCount(), 3);
    ori.puntos.todos->setChecked(false);
    for (int i = 0; i < ori.puntos.lista->itemCount(); ++i)
        ori.puntos.lista->setItemChecked(i, i % 2 == 1);
    v.form->Cargo()->chbTodas()->setChecked(false);
    v.form->Cargo()->chlbLista()->setItemChecked(v.form->Cargo()->chlbLista()->indexOfCode(u"000002"_s), true);
    const QStringList puntos = ori.puntos.lista->codes();
    const QStringList marcados = ori.puntos.lista->checkedCodes();
    // Confirms that the listed order is not plain code order; if the two were equal, a load that
    // sorted by code would pass the later comparison too.
    QStringList porCodigo = puntos;
    porCodigo.sort();
    EXPECT_NE(puntos, porCodigo) << "the demo's points interleave between branches";
    v.guarda(u"Dos agencias"_s);

    ori.agencias.todos->setChecked(true);
    v.form->Cargo()->chbTodas()->setChecked(true);
    v.carga(0);
    EXPECT_FALSE(ori.agencias.todos->isChecked());
    EXPECT_EQ(ori.agencias.lista->checkedCodes().size(), elegidas.size());
    EXPECT_EQ(ori.puntos.lista->codes(), puntos);
    EXPECT_EQ(ori.puntos.lista->checkedCodes(), marcados);
    EXPECT_FALSE(ori.puntos.todos->isChecked());
    EXPECT_FALSE(v.form->Cargo()->chbTodas()->isChecked());
    EXPECT_EQ(v.form->Cargo()->chlbLista()->checkedCodes(), QStringList{u"000002"_s});
    // These sides were saved with everything ticked and must come back so, unaffected by what the
    // origin side stored.
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(v.lado(i).agencias.todos->isChecked());
        EXPECT_TRUE(v.lado(i).puntos.todos->isChecked());
    }

    // "Todas" lists the points as ticking every branch one by one does, and unticked empties them.
    PaginaLadoTraz& otras = v.lado(2);
    otras.agencias.todos->setChecked(false);
    EXPECT_EQ(otras.puntos.lista->itemCount(), 0);
    for (int i = 0; i < otras.agencias.lista->itemCount(); ++i)
        otras.agencias.lista->setItemChecked(i, true);
    EXPECT_TRUE(otras.agencias.todos->isChecked());
    const QStringList unaAUna = otras.puntos.lista->codes();
    // Unticking from full must empty the points, and the final tick rebuilds them from nothing.
    // The result is compared with the list of the other side, where the same branches were ticked
    // one by one in order.
    ori.agencias.todos->setChecked(true);
    ori.agencias.todos->setChecked(false);
    EXPECT_EQ(ori.puntos.lista->itemCount(), 0);
    EXPECT_FALSE(ori.puntos.todos->isChecked());
    ori.agencias.todos->setChecked(true);
    EXPECT_EQ(ori.puntos.lista->codes(), unaAUna);
}
