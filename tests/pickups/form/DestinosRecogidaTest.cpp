/*
 * Moves through the destinations of a pickup, adds, deletes and selects them, and checks the
 * counter, the panel on view and the state of the destinations table. The pickup's own destination
 * lives in the pickup row and counts as the first; the others are rows of a second table, so row n
 * is shown as n + 1. carga() loads both and leaves the page browsing, so tests that change data
 * then call setPermisos() and HabilitaEdicion(true). Buttons are pressed through the command list,
 * which refuses a disabled one. Two tests use the whole form, to see what it does when
 * destinations are deleted or the pickup is cancelled.
 */
#include "pickups/form/DestinosRecogida.h"

#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/form/DireccionesRecogida.h"
#include "tests/pickups/FormularioRecogidasSolo.h"
#include "tests/pickups/PaginaRecogidaEditada.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using recogidas::DestinosRecogida;

namespace {

// The pickup tab alone on a pickup row and its destination rows (each I_ID, V_COD_ENV), as loaded.
struct DestinosSolos : PaginaRecogidaEditada {
    void carga(const QList<std::pair<int, core::Variant>>& filas, const core::Variant& envioPropio = u"000001000001000000000001"_s)
    {
        // The pickup row is shown before its destinations are opened; both carry the code
        // 0000000001 that joins them.
        muestra({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_ENV"_s, envioPropio}});
        QList<dataset::FieldValues> valores;
        for (const auto& [id, envio] : filas)
            valores.append({{u"V_COD_REC"_s, u"0000000001"_s}, {u"I_ID"_s, id}, {u"V_NOM"_s, u"Destino %1"_s.arg(id)}, {u"V_COD_ENV"_s, envio}});
        DataModules::openLocal(destinos(), valores);
        // Loading must not count as a change. With the record emptied here, a later hasChanges()
        // can only come from what the test did.
        destinos().clearChanges();
        // What the load's signal runs of the destinations (the street lookups it runs too need a server).
        d().MuestraDestinosMultiples(false);
        d().ConfiguraBotonesDestinos();
        // Switched off last, so a second load within a test leaves the edit mode too, and the test
        // has to enable it again.
        pagina->HabilitaEdicion(false);
    }
    MemTable& destinos() const { return *recogida.Destinos(); }
    DestinosRecogida& d() const { return pagina->Destinos(); }
    QString contador() const { return control<QLabel>(QString::fromUtf16(DestinosRecogida::Contador))->text(); }
    // False when the command is disabled, which lets a test check that a button is refused as well
    // as what it does.
    bool pulsa(const char16_t* boton) { return comandos.pulsa(QString::fromUtf16(boton)); }
    // Reads the panel's own hidden flag, so the page needn't be on screen.
    bool enFilas() const { return !pagina->findChild<QWidget*>(u"pnRecogidaDestinoPosDestinos"_s)->isHidden(); }
};

struct Paso {
    const char16_t* boton;
    bool corre; // the button is enabled and runs
};

struct CasoNavegacion {
    const char* nombre;
    // Rows of the destinations table, not counting the pickup's own destination.
    int filas;
    bool editando;
    QList<Paso> pasos;
    QString contador;
    bool enFilas;
};

} // namespace

TEST(DestinosRecogida, TheCounterAndTheViewFollowEachMoveAmongTheOwnDestinationAndTheRows)
{
    using D = DestinosRecogida;
    // The total is the rows plus one, and so is the position. With three rows, Next twice goes
    // from 1/4 to the first row (2/4) and the second (3/4). With two rows, New adds a third and
    // the counter reads 4/4. Next on the last row and Previous on the own destination run but
    // don't move, while with no rows Next and Last are disabled.
    const QList<CasoNavegacion> casos{
        {"no rows: Next and Last are disabled", 0, false, {{D::Siguiente, false}, {D::Ultimo, false}}, u"1/1"_s, false},
        {"the second of three rows", 3, false, {{D::Siguiente, true}, {D::Siguiente, true}}, u"3/4"_s, true},
        {"Next on the last row stays", 2, false, {{D::Ultimo, true}, {D::Siguiente, true}}, u"3/3"_s, true},
        {"Previous from the first row shows the own destination", 3, false, {{D::Siguiente, true}, {D::Anterior, true}}, u"1/4"_s, false},
        {"Previous on the own destination keeps it", 2, false, {{D::Anterior, true}}, u"1/3"_s, false},
        {"Previous from the last row", 3, false, {{D::Ultimo, true}, {D::Anterior, true}}, u"3/4"_s, true},
        {"First leaves the rows", 3, false, {{D::Ultimo, true}, {D::Primero, true}}, u"1/4"_s, false},
        {"a new row on two rows counts as the fourth", 2, true, {{D::Siguiente, true}, {D::Nuevo, true}}, u"4/4"_s, true},
        {"the new row posted by a move", 2, true, {{D::Nuevo, true}, {D::Anterior, true}, {D::Ultimo, true}}, u"4/4"_s, true},
        {"no new row while browsing", 1, false, {{D::Nuevo, false}}, u"1/2"_s, false},
    };
    for (const CasoNavegacion& c : casos) {
        SCOPED_TRACE(c.nombre);
        DestinosSolos p;
        QList<std::pair<int, core::Variant>> filas;
        for (int i = 1; i <= c.filas; ++i)
            filas.append({i * 10, u"E%1"_s.arg(i)});
        p.carga(filas);
        // Permissions alone don't enable New: the last case has them and is refused because the
        // page is browsing.
        p.recogida.setPermisos(true, true);
        p.pagina->HabilitaEdicion(c.editando);
        // Switching the edit mode must not move the view, which still stands on the own
        // destination.
        EXPECT_EQ(p.contador(), u"1/%1"_s.arg(c.filas + 1)) << "as loaded";
        for (const Paso& paso : c.pasos)
            EXPECT_EQ(p.pulsa(paso.boton), paso.corre) << QString::fromUtf16(paso.boton).toStdString();
        EXPECT_EQ(p.contador(), c.contador);
        EXPECT_EQ(p.enFilas(), c.enFilas);
        // The two panels are opposites, so one of them is always on view, and DestinosMultiples()
        // has to agree with it.
        EXPECT_EQ(p.pagina->findChild<QWidget*>(u"pnRecogidaDestinoPos"_s)->isHidden(), c.enFilas);
        EXPECT_EQ(p.d().DestinosMultiples(), c.enFilas);
        // The row shown is the one the table is on, in edit while the pickup is edited.
        if (c.enFilas) {
            // While the pickup is edited, the current row is in edit or, if just appended, in
            // insert. The check is therefore that it isn't browsing, not that it has one given
            // state.
            EXPECT_EQ(p.destinos().state() != MemTable::State::Browse, c.editando);
        }
    }
}

TEST(DestinosRecogida, TheRowsEditorsShowTheCurrentRow)
{
    DestinosSolos p;
    // The own shipment, the E1 of the first row and the null of the second are three different
    // contents, so an edit that still showed another destination would be noticed.
    p.carga({{10, u"E1"_s}, {20, core::Variant::null()}}, u"0000010000010000000001"_s);
    p.pulsa(DestinosRecogida::Ultimo);
    EXPECT_EQ(p.control(u"bebdNomDesDestinos"_s)->text(), u"Destino 20"_s);
    EXPECT_TRUE(p.control(u"bebdNomDesDestinos"_s)->isVisibleTo(p.pagina));
    EXPECT_FALSE(p.control(u"bebdNomDes"_s)->isVisibleTo(p.pagina));
    // The generated shipment, read only, in the place of the pickup's own; each row shows its own.
    QLineEdit* envio = p.control(u"cdbeCodEnvDestinos"_s);
    EXPECT_TRUE(envio->isReadOnly());
    EXPECT_TRUE(envio->isVisibleTo(p.pagina));
    // The null shipment of row 20 reads as empty text; the pickup's own number must not stay on
    // view.
    EXPECT_EQ(envio->text(), QString());
    EXPECT_FALSE(p.control(u"cdbeCodEnv"_s)->isVisibleTo(p.pagina));
    // Both edits have the same parent, so hiding one and showing the other keeps the shipment in
    // the same part of the page.
    EXPECT_EQ(envio->parentWidget(), p.control(u"cdbeCodEnv"_s)->parentWidget());
    // Goes back to the row with id 10. From there First returns to the own destination, and the
    // pickup's edit takes its place again.
    p.pulsa(DestinosRecogida::Anterior);
    EXPECT_EQ(envio->text(), u"E1"_s);
    p.pulsa(DestinosRecogida::Primero);
    EXPECT_TRUE(p.control(u"cdbeCodEnv"_s)->isVisibleTo(p.pagina));
    EXPECT_TRUE(p.control(u"cdbeCodEnv"_s)->isReadOnly());
    EXPECT_EQ(p.control(u"cdbeCodEnv"_s)->text(), u"0000010000010000000001"_s);
}

TEST(DestinosRecogida, NewRowsTakeNegativeIdsThatGoOnAcrossPickups)
{
    DestinosSolos p;
    p.recogida.setPermisos(true, true);
    p.carga({{10, u"E1"_s}});
    p.pagina->HabilitaEdicion(true);
    ASSERT_TRUE(p.pulsa(DestinosRecogida::Nuevo));
    // The later ids are compared with this one, not with fixed numbers, as the numbering goes on
    // from pickup to pickup and needn't begin at a known value.
    const int primero = p.destinos().value(u"I_ID"_s).toInt();
    // The stored rows here have positive ids, so a negative one can't match any of them.
    EXPECT_LT(primero, 0);
    ASSERT_TRUE(p.pulsa(DestinosRecogida::Nuevo)) << "the first new row is posted";
    EXPECT_EQ(p.destinos().value(u"I_ID"_s).toInt(), primero - 1);
    // The own destination, one stored row and two new ones.
    EXPECT_EQ(p.contador(), u"4/4"_s);
    // Another pickup: the table is loaded again, the ids go on.
    p.destinos().cancel();
    p.carga({});
    p.pagina->HabilitaEdicion(true);
    ASSERT_TRUE(p.pulsa(DestinosRecogida::Nuevo));
    // The second new row was cancelled before the load, yet its id isn't used again: the next one
    // is primero - 2, not primero - 1.
    EXPECT_EQ(p.destinos().value(u"I_ID"_s).toInt(), primero - 2);
    EXPECT_EQ(p.contador(), u"2/2"_s);
}

TEST(DestinosRecogida, DeletingAsksAndDropsANewRowOrDeletesAStoredOneBeingEditedAndKeepsOneInBrowseState)
{
    struct Caso {
        const char* nombre;
        bool nueva;       // a row being appended
        bool edita;       // the stored row in edit state
        QMessageBox::StandardButton respuesta;
        // Rows left once a row that is still being appended has been cancelled.
        int filasTras;
        bool cambios; // a change for the server
    };
    // After a Yes the outcome depends on the state of the row: one being edited is deleted, one
    // being appended is dropped and one in browse state stays. Only the first leaves a change for
    // the server, since the appended row was never stored.
    const QList<Caso> casos{
        {"No keeps the stored row", false, false, QMessageBox::No, 2, false},
        {"a stored row in browse state stays", false, false, QMessageBox::Yes, 2, false},
        {"a stored row being edited is deleted", false, true, QMessageBox::Yes, 1, true},
        {"a new row is dropped, nothing to send", true, false, QMessageBox::Yes, 2, false},
        {"No keeps the new row", true, false, QMessageBox::No, 2, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        DestinosSolos p;
        p.recogida.setPermisos(true, true);
        p.carga({{10, u"E1"_s}, {20, u"E2"_s}});
        p.pagina->HabilitaEdicion(true);
        if (c.nueva)
            p.pulsa(DestinosRecogida::Nuevo);
        else
            p.pulsa(DestinosRecogida::Ultimo);
        // Last leaves the row in edit because the pickup is being edited. Posting takes it back to
        // browse state for the cases that need it so.
        if (!c.edita && !c.nueva)
            p.destinos().post();
        MessageBoxRecorder cajas(c.respuesta);
        ASSERT_TRUE(p.pulsa(DestinosRecogida::Borra));
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes().first().title, u"Confirmación"_s);
        EXPECT_EQ(cajas.boxes().first().text, u"¿Desea eliminar el registro activo?"_s);
        EXPECT_EQ(cajas.boxes().first().icon, QMessageBox::Question);
        if (c.respuesta == QMessageBox::No) {
            EXPECT_TRUE(p.enFilas()) << "No: nothing";
        } else {
            // The view returns to the own destination even when the row itself stayed. Two rows
            // left read 1/3, and one reads 1/2.
            EXPECT_FALSE(p.enFilas()) << "then the own destination";
            EXPECT_EQ(p.contador(), u"1/%1"_s.arg(c.filasTras + 1));
        }
        // After a No the appended row is still in insert state; it is cancelled so that the count
        // covers the stored rows alone.
        if (p.destinos().state() == MemTable::State::Insert)
            p.destinos().cancel();
        EXPECT_EQ(p.destinos().recordCount(), c.filasTras);
        EXPECT_EQ(p.destinos().hasChanges(), c.cambios);
    }
}

TEST(DestinosRecogida, DeletingNeedsTheRowsViewAndARow)
{
    DestinosSolos p;
    p.recogida.setPermisos(true, true);
    p.carga({{10, u"E1"_s}});
    p.pagina->HabilitaEdicion(true);
    // Answering Yes means that a question, if one were wrongly asked, would not hold back the
    // deletion.
    MessageBoxRecorder cajas(QMessageBox::Yes);
    // The result isn't checked, as a refused press and one that does nothing serve equally: what
    // counts is that no box opens and the row stays.
    p.pulsa(DestinosRecogida::Borra);
    EXPECT_TRUE(cajas.boxes().isEmpty()) << "on the own destination";
    EXPECT_EQ(p.destinos().recordCount(), 1);
}

TEST(DestinosRecogida, AStoredDestinationsBranchIsLockedWhileThePickupIsEdited)
{
    struct Caso {
        const char* nombre;
        quint8 login;
        bool web;
        bool editando;
        bool nueva;
        bool libre;
    };
    // The branch is free in one case only: a new row, with a branch login, on a pickup not
    // scheduled on the web. Each of the other cases changes just one of those three conditions.
    const QList<Caso> casos{
        {"a stored row while editing", LoginKind::Branch, false, true, false, false},
        {"a new row while editing", LoginKind::Branch, false, true, true, true},
        {"a customer never", LoginKind::Customer, false, true, true, false},
        {"a web pickup never", LoginKind::Branch, true, true, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        DestinosSolos p;
        // Set before the permissions and the edit mode, so that the page works out its rules for
        // this login.
        SesionActiva.TipoLogin = c.login;
        p.recogida.setPermisos(true, true);
        // The row is built here and not by carga(), because this test needs the web flag in it.
        p.muestra({{u"V_COD"_s, u"0000000001"_s}, {u"B_REC_PROG_WEB"_s, c.web}});
        DataModules::openLocal(p.destinos(), {{{u"V_COD_REC"_s, u"0000000001"_s}, {u"I_ID"_s, 5}}});
        p.pagina->HabilitaEdicion(c.editando);
        // The moves are called on the part itself, so whether a button is enabled for this login
        // plays no role.
        if (c.nueva)
            p.d().NuevoDestino();
        else
            p.d().DestinoSiguiente();
        ASSERT_TRUE(p.d().DestinosMultiples());
        for (const QString& n : {u"lbCodAgeDesDestinos"_s, u"bebdCodAgeDesDestinos"_s, u"edCodAgeDesDestinos"_s})
            EXPECT_EQ(p.pagina->findChild<QWidget*>(n)->isEnabled(), c.libre) << n.toStdString();
        // Browsing a stored row of a branch user, as loaded.
        if (!c.nueva && c.login == LoginKind::Branch && !c.web) {
            // The edit mode is applied a second time with the stored row already on view; this
            // pass must not unlock the branch.
            p.pagina->HabilitaEdicion(true);
            EXPECT_FALSE(p.pagina->findChild<QWidget*>(u"bebdCodAgeDesDestinos"_s)->isEnabled()) << "the page's rules keep it locked";
        }
    }
}

TEST(DestinosRecogida, SelectingADestinationShowsItsRowInEdit)
{
    DestinosSolos p;
    p.carga({{10, u"E1"_s}, {20, u"E2"_s}, {30, u"E3"_s}});
    // The argument is the row's I_ID, not its position: 20 belongs to the second row, which reads
    // 3/4. The row ends in edit although carga() left the page browsing.
    p.d().SeleccionaDestino(20);
    EXPECT_TRUE(p.d().DestinosMultiples());
    EXPECT_EQ(p.contador(), u"3/4"_s);
    EXPECT_EQ(p.destinos().value(u"I_ID"_s).toInt(), 20);
    EXPECT_EQ(p.destinos().state(), MemTable::State::Edit);
}

TEST(DestinosRecogida, APickupWithADestinationWithoutShipmentStartsANewPickupForThem)
{
    struct Caso {
        const char* nombre;
        core::Variant propio;
        QList<core::Variant> envios;
        bool pendiente;
    };
    // One missing shipment is enough, in the own destination or in any row, and null counts the
    // same as empty. In the last case the null is in the first row while the table stands on the
    // second, so looking at the current row alone would miss it.
    const QList<Caso> casos{
        {"own shipment and every row shipped", u"E0"_s, {u"E1"_s, u"E2"_s}, false},
        {"no rows, own shipment", u"E0"_s, {}, false},
        {"the own destination pending", QString(), {u"E1"_s}, true},
        {"a row with an empty shipment", u"E0"_s, {u"E1"_s, QString()}, true},
        {"a row with a null shipment", u"E0"_s, {core::Variant::null(), u"E2"_s}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        DestinosSolos p;
        p.recogida.setPermisos(true, true);
        QList<std::pair<int, core::Variant>> filas;
        for (int i = 0; i < c.envios.size(); ++i)
            filas.append({i + 1, c.envios.at(i)});
        p.carga(filas, c.propio);
        // Puts the table on its last row, so that going through the rows has a position to give
        // back. The ids run from 1, so the last one equals the number of rows.
        if (!filas.isEmpty())
            p.destinos().last();
        // New is another part's command: here it notes the mode it runs in.
        QList<TModoAperturaRecogidas> nuevas;
        // The mode is read at the moment New runs, which shows that it was set before the command
        // and not after it.
        p.comandos.registra(p.pagina->Boton(u"tbtnNuevaRecogida"_s), [&] { nuevas.append(p.recogida.ModoApertura()); });
        p.pagina->HabilitaEdicion(false);
        ASSERT_TRUE(p.pulsa(DestinosRecogida::GenerarPendientes));
        EXPECT_EQ(p.recogida.ModoApertura(), c.pendiente ? moaGenRecDestinos : moaRecRecogida);
        // With nothing pending New isn't run at all, and the mode stays as it was.
        EXPECT_EQ(nuevas, c.pendiente ? QList<TModoAperturaRecogidas>{moaGenRecDestinos} : QList<TModoAperturaRecogidas>{});
        if (!c.pendiente && !filas.isEmpty()) {
            EXPECT_EQ(p.destinos().value(u"I_ID"_s).toInt(), int(filas.size())) << "back on the row it was on";
        }
    }
}

namespace {

// A window of another folder as it will register: notes what the opening set and closes.
class VentanaDestinos : public TfFormBase {
public:
    // Every note begins with the window's name, so a single list can show the order of calls
    // across several windows.
    void setProcedencia(const QString& v) { vistas.append(objectName() + u" Procedencia="_s + v); }
    void setNomOpcion(const QString& v) { vistas.append(objectName() + u" NomOpcion="_s + v); }
    void setModeloImp(const QString& v) { vistas.append(objectName() + u" ModeloImp="_s + v); }
    void setPlant(const ElementoMenu& v) { vistas.append(objectName() + u" Plant="_s + v.nombre); }
    // Notes the menu name and returns at once without showing anything, so the code that opened
    // the window goes on as after a cancel.
    int exec() override
    {
        vistas.append(objectName() + u" "_s + NomMenu());
        return QDialog::Rejected;
    }
    // Shared by all instances, because the windows are created during the opening and the test
    // holds none of them. It keeps its contents until a test clears it.
    static inline QStringList vistas;
};

// The class stays registered while the returned object lives, so the caller has to keep it.
core::Registration registra(const QString& clase)
{
    using V = VentanaDestinos;
    return RegistroVentanas::global().registra(clase, RegistroVentana<V>([clase] {
                                                              auto* v = TfFormBase::Nuevo<V>();
                                                              // The name is given as the window is created, before
                                                              // any property is set, so that the setters can put
                                                              // it in their notes.
                                                              v->setObjectName(clase);
                                                              return v;
                                                          })
                                                              .propiedad(props::Procedencia, &V::setProcedencia)
                                                              .propiedad(props::NomOpcion, &V::setNomOpcion)
                                                              .propiedad(Propiedad<QString>{u"ModeloImp"}, &V::setModeloImp)
                                                              .propiedad(props::Plant, &V::setPlant));
}

} // namespace

TEST(DestinosRecogida, TheImportModificationsAndSecondAddressWindowsOpenThroughTheRegistry)
{
    for (const quint8 login : {LoginKind::Branch, LoginKind::Customer}) {
        SCOPED_TRACE(int(login));
        DestinosSolos p;
        SesionActiva.TipoLogin = login;
        p.ventana.setNomMenu(u"bbtnRecogidas"_s);
        p.recogida.setPermisos(true, true);
        p.carga({{10, u"E1"_s}});
        const QStringList botones{u"tbtnImpRecDestinos"_s, u"tbtnModifDest"_s};
        // In the second round this also shows that the registrations of the first ended with their
        // block.
        for (const QString& b : botones)
            EXPECT_FALSE(p.comandos.disponible(b)) << b.toStdString() << ": no window registered";
        VentanaDestinos::vistas.clear();
        {
            // Kept in named variables up to the end of the block; a discarded result would be
            // destroyed at once and its registration with it, before the buttons are pressed.
            const core::Registration imp = registra(u"TfImpRecDestinos"_s);
            const core::Registration modif = registra(u"TfRecogidasModifDest"_s);
            const core::Registration seg = registra(u"TfVerSegDir"_s);
            p.pagina->HabilitaEdicion(false);
            for (const QString& b : botones)
                EXPECT_TRUE(p.comandos.pulsa(b)) << b.toStdString();
            p.d().VerDirecciones();
        }
        // A customer login gets an option name of its own, with a final C. Nothing else in the
        // expected list depends on the login.
        const QString opcion = login == LoginKind::Branch ? u"ImpRecDestinos"_s : u"ImpRecDestinosC"_s;
        // The properties are noted before exec(), so they are in place when the window runs. The
        // list also fixes their order, and shows that the menu name of the opening window reaches
        // each window it opens.
        EXPECT_EQ(VentanaDestinos::vistas,
                  (QStringList{u"TfImpRecDestinos Plant=bbtnPlantImpExpAge"_s, u"TfImpRecDestinos ModeloImp=moiRecDestinos"_s,
                               u"TfImpRecDestinos NomOpcion="_s + opcion, u"TfImpRecDestinos bbtnRecogidas"_s,
                               u"TfRecogidasModifDest bbtnRecogidas"_s, u"TfVerSegDir Procedencia=R"_s, u"TfVerSegDir bbtnRecogidas"_s}));
    }
}

TEST(DestinosRecogida, TheButtonsHintsAreTheSystems)
{
    DestinosSolos p;
    const QList<std::pair<QString, QString>> pistas{{u"bNuevoDestino"_s, u"Nuevo destino"_s}, {u"bBorraDestino"_s, u"Borrar destino"_s},
                                                    {u"bPrimeroDestino"_s, u"Primero"_s},      {u"bAnteriorDestino"_s, u"Anterior"_s},
                                                    {u"bSiguienteDestino"_s, u"Siguiente"_s},  {u"bUltimoDestino"_s, u"Último"_s}};
    for (const auto& [boton, pista] : pistas)
        EXPECT_EQ(p.pagina->findChild<QPushButton*>(boton)->toolTip(), pista) << boton.toStdString();
    for (const auto& [accion, pista] : QList<std::pair<QString, QString>>{
             {u"tbtnGenerarRecDestinosPendientes"_s, u"Generar recogida con destinos pendientes"_s},
             {u"tbtnImpRecDestinos"_s, u"Importar destinos"_s},
             {u"tbtnModifDest"_s, u"Modificaciones de la recogida"_s}})
        EXPECT_EQ(p.pagina->Boton(accion)->toolTip(), pista) << accion.toStdString();
    // No row has been loaded yet, and the counter already counts the own destination.
    EXPECT_EQ(p.contador(), u"1/1"_s);
    EXPECT_TRUE(p.control<QLabel>(u"lbRecDestinos"_s)->font().bold());
}

namespace {

// The whole form without a server, editing a pickup with one stored destination (I_ID 7).
struct FormularioConDestino : FormularioRecogidasSolo {
    // The edit mode comes last, once the row and its destination are shown and the record of
    // changes is empty. The form thus starts on the own destination, with no destination change
    // pending.
    FormularioConDestino()
    {
        fila({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}});
        DataModules::openLocal(destinos(), {{{u"V_COD_REC"_s, u"0000000001"_s}, {u"I_ID"_s, 7}}});
        destinos().clearChanges();
        muestra();
        form->HabilitaEdicion(true);
    }
    MemTable& destinos() const { return *form->Recogida().Destinos(); }
};

} // namespace

// The whole form: the table's before-delete handler notes a stored destination for the save.
TEST(DestinosRecogida, OnTheFormADeletedStoredDestinationIsNotedAndANewOneIsNot)
{
    FormularioConDestino f;
    MemTable& destinos = f.destinos();
    ComandosFormulario& c = f.form->Comandos();
    MessageBoxRecorder cajas(QMessageBox::Yes);
    ASSERT_TRUE(c.pulsa(u"bNuevoDestino"_s));
    ASSERT_TRUE(c.pulsa(u"bBorraDestino"_s));
    EXPECT_TRUE(f.form->Recogida().DestinosBorrados().isEmpty()) << "a new row is no stored one";
    // The first deletion went back to the own destination, so one Next reaches the stored row. It
    // comes up in edit, the state in which a stored row can be deleted.
    ASSERT_TRUE(c.pulsa(u"bSiguienteDestino"_s));
    ASSERT_TRUE(c.pulsa(u"bBorraDestino"_s));
    EXPECT_EQ(f.form->Recogida().DestinosBorrados(), QList<int>{7});
    EXPECT_EQ(destinos.recordCount(), 0);
    // One question for each deletion, the one of the new row included.
    EXPECT_EQ(cajas.boxes().size(), 2);
}

TEST(DestinosRecogida, TheShownDestinationsCodesAreDescribedFromTheActiveLookups)
{
    DestinosSolos p;
    // One service type is active and one is retired, while branch 000009 isn't in its table at
    // all. Both kinds of miss must leave the description empty.
    DataModules::openLocal(p.dm.consultas.tbConsTipoServ, {{{u"V_COD"_s, u"24"_s}, {u"V_DES"_s, u"Urgente"_s}, {u"B_ACTIVO"_s, true}},
                                                           {{u"V_COD"_s, u"25"_s}, {u"V_DES"_s, u"Retirado"_s}, {u"B_ACTIVO"_s, false}}});
    DataModules::openLocal(p.dm.consultas.tbConsAgencias, {{{u"V_COD"_s, u"000002"_s}, {u"V_NOM"_s, u"Agencia dos"_s}, {u"B_ACTIVA"_s, true}}});
    p.carga({{10, u"E1"_s}, {20, u"E2"_s}});
    const QList<std::tuple<QString, QString, QString, QString>> filas{{u"24"_s, u"000002"_s, u"Urgente"_s, u"Agencia dos"_s},
                                                                      {u"25"_s, u"000009"_s, QString(), QString()}};
    for (int i = 0; i < filas.size(); ++i) {
        const auto& [tipo, agencia, descripcionTipo, descripcionAgencia] = filas.at(i);
        SCOPED_TRACE(tipo.toStdString());
        // Record numbers begin at 1, and the id of each row is its record number times ten, which
        // is what SeleccionaDestino() is given below.
        p.destinos().setRecNo(i + 1);
        EscribeSinRegistrar(p.destinos(), {u"V_COD_TIPO_SERV"_s, u"V_COD_AGE"_s}, {core::Variant(tipo), core::Variant(agencia)});
        p.pagina->HabilitaEdicion(false);
        p.d().SeleccionaDestino((i + 1) * 10);
        // The page is the same in both rounds, so the empty descriptions of the second also show
        // that the names of the first were cleared.
        EXPECT_EQ(p.control(u"edCodTipoServDestinos"_s)->text(), descripcionTipo);
        EXPECT_EQ(p.control(u"edCodAgeDesDestinos"_s)->text(), descripcionAgencia);
        // Ends the edit that selecting the row began, before the table is moved to the next one.
        p.destinos().cancel();
    }
}

TEST(DestinosRecogida, OnTheFormCancellingThePickupDropsItsNewDestinationsAndShowsItsOwn)
{
    FormularioConDestino f;
    MemTable& destinos = f.destinos();
    ComandosFormulario& c = f.form->Comandos();
    ASSERT_TRUE(c.pulsa(u"bNuevoDestino"_s));
    // This second press posts the first new row, so the cancel meets one row already posted and
    // one still being appended, and both have to go.
    ASSERT_TRUE(c.pulsa(u"bNuevoDestino"_s));
    auto* contador = f.form->findChild<QLabel*>(u"lbRecDestinos"_s);
    EXPECT_EQ(contador->text(), u"4/4"_s);
    ASSERT_TRUE(c.pulsa(u"tbtnCancelarRecogida"_s));
    EXPECT_EQ(destinos.recordCount(), 1);
    EXPECT_FALSE(f.form->PestanaRecogida().Destinos().DestinosMultiples());
    // The stored row and the own destination are what remains.
    EXPECT_EQ(contador->text(), u"1/2"_s);
}

// The parts are handed the controls their names declare, resolved once as the page is built: a
// name the page lacks would leave its control out without a word.
TEST(DestinosRecogida, EveryControlTheAddressAndDestinationPartsNameIsOneOfThePage)
{
    DestinosSolos p;
    // The names come from the parts' own lists, so a control added to one of them is checked here
    // with no change to the test.
    QStringList nombres = DestinosRecogida::ControlesPropios() + DestinosRecogida::ControlesFila() + DestinosRecogida::AgenciaFila()
        + DestinosRecogida::DescripcionesFila();
    // Of each pair only the control's name is used; the field it is tied to isn't checked here.
    for (const auto& [nombre, campo] : DestinosRecogida::EnlacesFila() + recogidas::DireccionesRecogida::CamposFila())
        nombres.append(nombre);
    for (const QString& n : std::as_const(nombres)) {
        SCOPED_TRACE(n.toStdString());
        // Looked up as a plain QWidget, so a control of any kind counts: this proves that the name
        // exists, not that its type is the one the part expects.
        EXPECT_NE(p.pagina->findChild<QWidget*>(n), nullptr);
    }
}
