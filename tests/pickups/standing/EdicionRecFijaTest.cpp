/*
 * Drives the toolbar commands of a standing pickup (new, edit, delete, refresh, save, cancel) with
 * the server replaced by callbacks that count and answer. Commands are pressed through the command
 * list, and the tests then read the table's state, the edit flag, the operation and the counters.
 * A save posts the row, sends it and then either leaves editing or returns to it with the typed
 * values. Edit and delete need a loaded row, and delete also needs a Yes.
 */
#include "pickups/standing/EdicionRecFija.h"

#include "platform/core/DateTime.h"
#include "platform/dataset/MemTable.h"
#include "tests/pickups/standing/RecFijaSinHost.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QDate>
#include <QtGui/QAction>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

struct EdicionRecFijaSola : RecFijaSinHost {
    EdicionRecFijaSola()
    {
        // Each constant is used as the action's text and as its object name; habilitado finds the
        // action by that name, and the actions must exist before Crea receives them.
        for (const char16_t* n : {EdicionRecFija::Nuevo, EdicionRecFija::Editar, EdicionRecFija::Borrar, EdicionRecFija::Refrescar,
                                  EdicionRecFija::Grabar, EdicionRecFija::Cancelar})
            barra.addAction(QString::fromUtf16(n))->setObjectName(QString::fromUtf16(n));
        EdicionRecFija::Contexto c;
        c.focoComando = &foco;
        // The fake save answers respuesta and notes whether the table was already in Browse, which
        // proves that the post came before the sending.
        c.grabaServidor = [this] {
            ++grabaciones;
            enviado = recfija.Tabla().state() == MemTable::State::Browse;
            return respuesta;
        };
        c.borraServidor = [] { return true; };
        c.refrescaBusqueda = [this] { ++busquedas; };
        c.muestra = [this] { ++muestras; };
        edicion = new EdicionRecFija(recfija, std::move(c), &ventana);
        edicion->Crea(comandos, barra.actions());
        ventana.show();
    }
    // Also false when no action has that name, so a wrong name looks like a disabled button.
    bool habilitado(const char16_t* n) const
    {
        for (QAction* a : barra.actions())
            if (a->objectName() == QStringView(n))
                return a->isEnabled();
        return false;
    }
    // The toolbar and the button are both members and children of ventana. Members of the derived
    // struct are destroyed before the base, so they detach themselves before the window goes and
    // are not deleted twice.
    QToolBar barra{&ventana};
    QPushButton foco{&ventana};
    EdicionRecFija* edicion = nullptr;
    bool respuesta = true;
    bool enviado = false;
    int grabaciones = 0, busquedas = 0, muestras = 0;
};

} // namespace

TEST(EdicionRecFija, TheButtonsFollowTheStateAndOnlyTheRightLEGivesNewEditAndDelete)
{
    const struct {
        const char* nombre;
        bool puede, editando;
        // nuevo stands for New, Edit and Delete, and grabar for Save and Cancel. Refresh needs no
        // right, only that nothing is being edited.
        bool nuevo, refrescar, grabar;
    } casos[] = {
        {"LE browsing", true, false, true, true, false},
        {"SL browsing", false, false, false, true, false},
        {"LE editing", true, true, false, false, true},
        {"SL editing", false, true, false, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EdicionRecFijaSola p;
        p.recfija.setPuedeEditar(c.puede);
        p.recfija.setEditando(c.editando);
        for (const char16_t* n : {EdicionRecFija::Nuevo, EdicionRecFija::Editar, EdicionRecFija::Borrar})
            EXPECT_EQ(p.habilitado(n), c.nuevo);
        EXPECT_EQ(p.habilitado(EdicionRecFija::Refrescar), c.refrescar);
        EXPECT_EQ(p.habilitado(EdicionRecFija::Grabar), c.grabar);
        EXPECT_EQ(p.habilitado(EdicionRecFija::Cancelar), c.grabar);
    }
}

TEST(EdicionRecFija, NewGivesTheModesRowItsDefaultsAndEditingStarts)
{
    for (const TModoAperturaRecFijas modo : {moaRecFija, moaTralvoFijo}) {
        SCOPED_TRACE(modo);
        EdicionRecFijaSola p;
        p.setModo(modo);
        p.recfija.setPuedeEditar(true);
        // A row is shown first so that New has something to drop.
        p.muestra({{u"V_COD"_s, u"0000000009"_s}});
        ASSERT_TRUE(p.comandos.pulsa(QString::fromUtf16(EdicionRecFija::Nuevo)));
        MemTable& t = p.recfija.Tabla();
        EXPECT_EQ(t.state(), MemTable::State::Insert);
        // The new row is still in Insert and not posted, so it does not count.
        EXPECT_EQ(t.recordCount(), 0) << "the row shown before is dropped";
        EXPECT_EQ(p.valor(u"V_COD_AGE_CARGO"_s), u"000001"_s);
        // A regular pickup starts with the user's branch as destination; a Tralvo one starts with
        // none.
        EXPECT_EQ(p.valor(u"V_COD_AGE_DES"_s), modo == moaRecFija ? u"000001"_s : QString());
        EXPECT_EQ(t.value(u"B_REC_PROG_WEB"_s).toBool(), modo == moaTralvoFijo);
        EXPECT_EQ(t.value(u"D_FEC_INI"_s).toDateTime().date(), QDate::currentDate());
        EXPECT_EQ(p.valor(u"V_COD_USU_ALTA"_s), u"U0001"_s);
        EXPECT_EQ(p.recfija.Operacion(), OperacionRecFija::Nueva);
        EXPECT_TRUE(p.recfija.Editando());
    }
}

TEST(EdicionRecFija, ARefusedSaveKeepsTheTypedValuesInEditAndCancelDropsThem)
{
    EdicionRecFijaSola p;
    p.recfija.setPuedeEditar(true);
    p.muestra({{u"V_COD"_s, u"0000000009"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_OBS"_s, u"antes"_s}});
    ASSERT_TRUE(p.comandos.pulsa(QString::fromUtf16(EdicionRecFija::Editar)));
    p.recfija.Tabla().setValue(u"V_OBS"_s, u"tecleado"_s);
    // From here the server refuses. The row goes from Edit to Browse for the sending and has to
    // come back to Edit with "tecleado" still in it.
    p.respuesta = false;
    ASSERT_TRUE(p.comandos.pulsa(QString::fromUtf16(EdicionRecFija::Grabar)));
    EXPECT_TRUE(p.enviado) << "the row is posted before it is sent";
    EXPECT_EQ(p.recfija.Tabla().state(), MemTable::State::Edit);
    EXPECT_EQ(p.valor(u"V_OBS"_s), u"tecleado"_s);
    EXPECT_TRUE(p.recfija.Editando());
    EXPECT_EQ(p.busquedas, 1) << "the search list follows every save";
    // The refused save had already posted "tecleado", yet Cancel must go back to "antes", the
    // value from before the edit.
    ASSERT_TRUE(p.comandos.pulsa(QString::fromUtf16(EdicionRecFija::Cancelar)));
    EXPECT_EQ(p.valor(u"V_OBS"_s), u"antes"_s);
    EXPECT_FALSE(p.recfija.Editando());
    p.respuesta = true;
    ASSERT_TRUE(p.comandos.pulsa(QString::fromUtf16(EdicionRecFija::Editar)));
    // Nothing was typed in this second edit and it is still sent, which makes grabaciones 2: one
    // refused save and one accepted.
    ASSERT_TRUE(p.comandos.pulsa(QString::fromUtf16(EdicionRecFija::Grabar)));
    EXPECT_FALSE(p.recfija.Editando());
    EXPECT_EQ(p.grabaciones, 2);
}

TEST(EdicionRecFija, EditAndDeleteNeedAStoredRowAndDeleteAsksFirst)
{
    EdicionRecFijaSola p;
    p.recfija.setPuedeEditar(true);
    // Opens the table with no rows: active, but with nothing to edit.
    DataModules::openLocal(p.recfija.Tabla());
    // The result only says that the command was reached; the edit flag below shows that it had no
    // effect.
    EXPECT_TRUE(p.comandos.pulsa(QString::fromUtf16(EdicionRecFija::Editar)));
    EXPECT_FALSE(p.recfija.Editando()) << "nothing loaded: Editar does nothing";
    p.muestra({{u"V_COD"_s, u"0000000009"_s}});
    {
        // This recorder lives in its own block so that its No is gone before the one answering Yes
        // is created.
        MessageBoxRecorder cajas(QMessageBox::No);
        p.comandos.pulsa(QString::fromUtf16(EdicionRecFija::Borrar));
        EXPECT_EQ(cajas.texts(), QStringList{u"¿Desea eliminar el registro activo?"_s});
        EXPECT_TRUE(p.recfija.Cargado());
    }
    MessageBoxRecorder cajas(QMessageBox::Yes);
    p.comandos.pulsa(QString::fromUtf16(EdicionRecFija::Borrar));
    EXPECT_FALSE(p.recfija.Tabla().isActive()) << "a deleted row closes the table";
    EXPECT_EQ(p.recfija.Operacion(), OperacionRecFija::Borrado);
    // The count covers both attempts, so the declined delete did not refresh the search list.
    EXPECT_EQ(p.busquedas, 1);
}
