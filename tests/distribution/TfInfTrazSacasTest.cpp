/*
 * Drives the bag tracing report against the demo server, from its filter pages and F5 to the named
 * filters a user can save, load, replace and delete. VentanaSacas builds the window and offers the
 * steps the tests share: marking branches, saving through the modal dialog, loading by position
 * and reading the rows. Saved filters are checked twice, through the window's controls and through
 * the files behind them, which are numbered from 0 in the order of the names. Saving selects the
 * filter just written, and deleting one moves the later files down.
 */
#include "distribution/reports/TfInfTrazSacas.h"

#include "distribution/reports/ModeloInfTrazSacas.h"
#include "distribution/reports/PaginaAgenciaSacas.h"
#include "distribution/reports/PaginaFechasSacas.h"
#include "distribution/reports/PaginaOtrosSacas.h"
#include "base/appGlobales.h"
#include "framework/forms/FiltrosUsuario.h"
#include "framework/forms/TfGuardaFiltroActual.h"
#include "platform/core/IniFile.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TimeEdit.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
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

// A branch whose code holds a "-", beside the demo's.
const char* const kAgenciaGuion = "row\tCONS_AGENCIAS\tV_COD=A-1\tV_NOM=Agencia del guion\tV_COD_CR=000001\tB_ACTIVA=1\n";

// The extra branch is handed to the demo server when it is constructed, so it is in the branch
// list from the first show.
struct VentanaSacas {
    VentanaSacas() : o(QString::fromUtf8(kAgenciaGuion), true)
    {
        dataset::MemTable& perfiles = o.d->client.tbPerfiles;
        DataModules::openLocal(perfiles);
        // Grants the menu entry that setNomMenu names below; the two texts have to match.
        perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnInfTrazSacas"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
        form.reset(TfFormBase::Nuevo<TfInfTrazSacas>());
        form->setNomMenu(u"bbtnInfTrazSacas"_s);
        form->setCaptionMenu(u"Informe de trazabilidad de sacas"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    widgets::CheckList& agencias() const { return *form->Agencias()->chlbLista(); }
    QCheckBox& todas() const { return *form->Agencias()->chbTodas(); }
    // Only these branches marked, "Todas" unticked.
    void marca(const QStringList& codigos) const
    {
        // "Todas" goes first, then each item is set on or off by its code. An empty list leaves
        // nothing marked, and a code the list does not hold is passed over silently.
        todas().setChecked(false);
        for (int i = 0; i < agencias().itemCount(); ++i)
            agencias().setItemChecked(i, codigos.contains(agencias().itemCode(i)));
    }
    // Codes come back in list order, not in the order given to marca(): marking A-1 and 000001
    // reads back as 000001, A-1.
    QStringList marcadas() const { return agencias().checkedCodes(); }
    // "Guardar filtro actual", the name typed into its dialog and accepted.
    void guarda(const QString& nombre) const
    {
        // Queued before the dialog opens, because bbtnGuardarFiltroClick blocks in the dialog's
        // own event loop and that loop is what runs this. By the time the call returns, the dialog
        // has been accepted.
        QTimer::singleShot(0, [nombre] {
            auto* d = qobject_cast<TfGuardaFiltroActual*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->edNombreFiltro->setText(nombre);
            d->bAcepta->click();
        });
        form->bbtnGuardarFiltroClick();
    }
    void carga(int indice) const
    {
        form->cbFiltros->setCurrentIndex(indice);
        form->bbtnCargarFiltroClick();
    }
    // Not sorted, so the tests also fix the order of the rows. The walk leaves the table's cursor
    // past the last one.
    QStringList sacas() const
    {
        QStringList out;
        dataset::MemTable& t = form->Modelo().Tabla();
        for (t.first(); !t.eof(); t.next())
            out << t.value(u"V_ID_SACA"_s).toString();
        return out;
    }

    // The form is declared last so that it is destroyed first, while the server and the session
    // guard are still there.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    std::unique_ptr<TfInfTrazSacas> form;
};

} // namespace

// Covers a good filter, one refused for lack of branches, and the link between the items and
// "Todas".
TEST(TfInfTrazSacasTest, LaAgenciaAlMostrarseYF5ConLasSacasDelDia)
{
    VentanaSacas v;
    EXPECT_EQ(v.form->windowTitle(), u"Informe de trazabilidad de sacas"_s);
    EXPECT_EQ(v.form->pcFiltros->currentWidget(), v.form->Agencias());
    EXPECT_TRUE(v.agencias().codes().contains(u"A-1"_s));
    EXPECT_EQ(v.form->cbFiltros->toolTip(), u"Lista de filtros aplicables"_s);
    // One recorder spans both F5 presses. Finding exactly one text at the end also shows that the
    // first press raised none.
    MessageBoxRecorder cajas;
    QTest::keyClick(v.form.get(), Qt::Key_F5);
    EXPECT_EQ(v.sacas(), (QStringList{u"S01"_s, u"S02"_s, u"S03"_s}));
    v.marca({});
    QTest::keyClick(v.form.get(), Qt::Key_F5);
    EXPECT_EQ(cajas.texts(), QStringList{u"Debe indicar al menos una agencia de cargo"_s});
    EXPECT_EQ(v.sacas(), (QStringList{u"S01"_s, u"S02"_s, u"S03"_s})) << "the previous result stays";
    // Marking the last unmarked branch ticks "Todas" again.
    for (int i = 0; i < v.agencias().itemCount(); ++i)
        v.agencias().setItemChecked(i, true);
    EXPECT_TRUE(v.todas().isChecked());
}

// Fixes the visible texts of the window; a renamed tab, button, column or key hint fails here.
TEST(TfInfTrazSacasTest, LosTitulosLasColumnasYLasAyudasDeTeclado)
{
    VentanaSacas v;
    QStringList pestanas;
    for (int i = 0; i < v.form->pcFiltros->count(); ++i)
        pestanas << v.form->pcFiltros->tabText(i);
    // tabText returns the caption as set, so the "&" that marks the shortcut letter is part of the
    // expected text.
    EXPECT_EQ(pestanas, (QStringList{u"Fechas"_s, u"&Agencia"_s, u"&Otros"_s}));
    const struct {
        const char* boton;
        const char* titulo;
    } botones[] = {{"bbtnCargarFiltro", "Cargar filtro seleccionado"},
                   {"bbtnGuardarFiltro", "Guardar filtro actual"},
                   {"bbtnBorrarFiltro", "Borrar filtro seleccionado"}};
    for (const auto& b : botones) {
        // Names the entry in any failure message, since the loop runs the same checks for all of
        // them.
        SCOPED_TRACE(b.boton);
        QAction* accion = v.form->barmngOtros->action(QString::fromUtf8(b.boton));
        ASSERT_NE(accion, nullptr);
        EXPECT_EQ(accion->text(), QString::fromUtf8(b.titulo));
        EXPECT_TRUE(accion->isEnabled());
    }
    // The end time starts at the last minute of the day, so an untouched filter reaches the day's
    // late readings.
    EXPECT_EQ(v.form->Fechas()->teA->time(), QTime(23, 59));
    const struct {
        const char* campo;
        const char* titulo;
        bool visible;
    } columnas[] = {{"V_ID_SACA", "Id. saca", true}, {"D_FEC_HORA_LEC", "Fecha/hora lectura", true}, {"V_NOM_REP_ALTA", "Repartidor alta", false}};
    for (const auto& c : columnas) {
        SCOPED_TRACE(c.campo);
        // Hidden columns must be found as well: V_NOM_REP_ALTA exists with its caption but starts
        // invisible.
        widgets::GridColumn* columna = v.form->grdInfBase()->columnByField(QString::fromUtf8(c.campo));
        ASSERT_NE(columna, nullptr);
        EXPECT_EQ(columna->caption(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(columna->isVisible(), c.visible);
    }
    // The tail shared by the filter fields. The date box puts its own key first, giving "[F3]
    // Buscar fecha, [F5] Aplicar filtro, ...", while the time box shows the tail alone.
    const QString filtro = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const struct {
        const QObject* control;
        QString ayuda;
    } ayudas[] = {
        {v.form->grInfBase(), u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s},
        {v.form->Fechas()->cdeDesde, u"[F3] Buscar fecha, "_s + filtro},
        {v.form->Fechas()->teA, filtro},
        {&v.todas(), u"[Espacio] Marcar/Desmarcar, "_s + filtro},
        {&v.agencias(), u"[Espacio] Marcar/Desmarcar, [Esc] Cerrar"_s},
    };
    for (const auto& a : ayudas) {
        SCOPED_TRACE(a.control->objectName().toStdString());
        EXPECT_EQ(v.form->AyudaTeclado(a.control), a.ayuda);
    }
}

TEST(TfInfTrazSacasTest, TresFiltrosGuardadosSeCarganYBorrarElSegundoRenumeraElTercero)
{
    VentanaSacas v;
    // Taken before anything is saved, and still expected to list the filters written later, so its
    // answers follow what is stored and not a snapshot.
    const FiltrosUsuario filtros = v.form->Filtros();
    // Three saves with different settings: position 0 has every branch and combo index 0, position
    // 1 has 000002 and index 1, position 2 has A-1 with 000001 and index 2.
    v.guarda(u"Todas las agencias"_s);
    v.marca({u"000002"_s});
    v.form->Otros()->cbbSacasLeidas->setCurrentIndex(1);
    v.guarda(u"Norte, leidas"_s);
    v.marca({u"A-1"_s, u"000001"_s});
    v.form->Otros()->cbbSacasLeidas->setCurrentIndex(2);
    v.guarda(u"Con guion"_s);
    EXPECT_EQ(filtros.Nombres(), (QStringList{u"Todas las agencias"_s, u"Norte, leidas"_s, u"Con guion"_s}));
    EXPECT_EQ(v.form->cbFiltros->currentIndex(), 2);

    // Every branch marked writes no "valores"; the others keep the marked codes.
    const QString seccion = u"chlbAgeCar: TcxPropertiesStoreComponent"_s;
    EXPECT_FALSE(core::IniFile(filtros.Fichero(0)).valueExists(seccion, u"valores"_s));
    // Each code is followed by ";", even a single one, hence "000002;".
    EXPECT_EQ(core::IniFile(filtros.Fichero(1)).readString(seccion, u"valores"_s), u"000002;"_s);

    // The loads run 1, 0, 2 so that each has to change what the window holds. Starting with the
    // last one saved would pass even if loading did nothing.
    v.carga(1);
    EXPECT_FALSE(v.todas().isChecked());
    EXPECT_EQ(v.marcadas(), QStringList{u"000002"_s});
    EXPECT_EQ(v.form->Otros()->cbbSacasLeidas->currentIndex(), 1);
    v.carga(0);
    EXPECT_TRUE(v.todas().isChecked());
    EXPECT_TRUE(v.agencias().allChecked());
    v.carga(2);
    EXPECT_EQ(v.marcadas(), (QStringList{u"000001"_s, u"A-1"_s})) << "a code with a dash restores";

    {
        // Kept in its own block so this recorder, which answers No, is gone before the one that
        // answers Yes is created.
        MessageBoxRecorder cajas(QMessageBox::No);
        v.form->cbFiltros->setCurrentIndex(1);
        v.form->bbtnBorrarFiltroClick();
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes().front().title, u"Confirmación"_s);
        EXPECT_EQ(cajas.boxes().front().text, u"¿Desea borrar el filtro seleccionado?"_s);
        EXPECT_EQ(v.form->cbFiltros->count(), 3) << "No keeps it";
    }
    MessageBoxRecorder cajas(QMessageBox::Yes);
    v.form->cbFiltros->setCurrentIndex(1);
    v.form->bbtnBorrarFiltroClick();
    EXPECT_EQ(filtros.Nombres(), (QStringList{u"Todas las agencias"_s, u"Con guion"_s}));
    // Files 0, 1 and 2 become 0 and 1. Only the position changes, so the load below must still
    // bring back the marks of "Con guion".
    EXPECT_TRUE(QFileInfo::exists(filtros.Fichero(1)));
    EXPECT_FALSE(QFileInfo::exists(filtros.Fichero(2))) << "the third's file is now the second's";
    v.carga(1);
    EXPECT_EQ(v.marcadas(), (QStringList{u"000001"_s, u"A-1"_s}));
}

// A filter file that cannot be understood must load quietly as the initial values, with no message
// and no half-applied state.
TEST(TfInfTrazSacasTest, UnFicheroDeFiltroEstropeadoCargaLosValoresDeDiseno)
{
    VentanaSacas v;
    const FiltrosUsuario filtros = v.form->Filtros();
    // The window is left away from its initial values, with one branch and index 2. Index 0 and
    // "Todas" ticked can then only come from the load.
    v.marca({u"000002"_s});
    v.form->Otros()->cbbSacasLeidas->setCurrentIndex(2);
    v.guarda(u"Estropeado"_s);
    QFile fichero(filtros.Fichero(0));
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // "xyz" is not a number and the branch section is missing. The test expects "Todas" ticked
    // even though the file says False, since no list of marked codes comes with it.
    fichero.write("[cbbSacasLeidas]\ncurrentIndex=xyz\n[chbTodas]\nchecked=False\n");
    // Closed before loading so the text has reached the file the form is about to read.
    fichero.close();
    MessageBoxRecorder cajas;
    v.carga(0);
    EXPECT_EQ(v.form->Otros()->cbbSacasLeidas->currentIndex(), 0);
    EXPECT_TRUE(v.todas().isChecked());
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
}

// Saving under a name already in use must ask first, and must never add a second filter with that
// name.
TEST(TfInfTrazSacasTest, GuardarConUnNombreDeLaListaPreguntaSiReemplazarlo)
{
    VentanaSacas v;
    const FiltrosUsuario filtros = v.form->Filtros();
    v.guarda(u"Norte"_s);
    v.guarda(u"Sur"_s);
    const QString seccion = u"cbbSacasLeidas"_s;
    const struct {
        const char* que;
        QMessageBox::StandardButton respuesta;
        int leidas;
        QString guardado; // currentIndex stored in the first filter afterwards
    } casos[] = {{"No keeps the filter as it was", QMessageBox::No, 2, u"0"_s}, {"Yes replaces it", QMessageBox::Yes, 1, u"1"_s}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        v.form->Otros()->cbbSacasLeidas->setCurrentIndex(c.leidas);
        MessageBoxRecorder cajas(c.respuesta);
        // Typed with spaces around it and still taken as "Norte", so the question appears and the
        // list of names stays the same.
        v.guarda(u"  Norte "_s);
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes().front().title, u"Confirmación"_s);
        EXPECT_EQ(cajas.boxes().front().text, u"Ya existe un filtro con el nombre indicado. ¿Desea reemplazarlo?"_s);
        EXPECT_EQ(filtros.Nombres(), (QStringList{u"Norte"_s, u"Sur"_s}));
        EXPECT_EQ(v.form->cbFiltros->count(), 2);
        EXPECT_EQ(core::IniFile(filtros.Fichero(0)).readString(seccion, u"currentIndex"_s), c.guardado);
    }
    EXPECT_EQ(v.form->cbFiltros->currentIndex(), 0) << "the replaced filter is the current one";
    // Two filters use files 0 and 1; a file 2 would mean that a replacement had been stored as a
    // new filter.
    EXPECT_FALSE(QFileInfo::exists(filtros.Fichero(2)));
}
