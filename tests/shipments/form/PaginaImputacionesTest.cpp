/*
 * Checks the imputations page in two settings: inside the whole shipment form against a test
 * server, and alone in a context that records its fetches. The form tests press buttons through
 * Comandos and compare the local table, the server's call log and the pictures the server holds.
 * The tests of the page alone set session, rights and rows by hand and then run the rule, show the
 * page or call its loader. The session and the dialog registry are global in both settings, so
 * they must be set before the step that reads them.
 */
#include "shipments/form/PaginaImputaciones.h"

#include "data/TableOperations.h"
#include "framework/forms/ComandosFormulario.h"
#include "shipments/form/ImagenesEnvio.h"
#include "shipments/form/PaginaImpImagenes.h"
#include "tests/shipments/ImagenesEnvioFixture.h"
#include "tests/shipments/ContextoSinHost.h"

#include <QtCore/QUuid>
#include <QtGui/QAction>

using namespace shipmentstest;
using dataset::MemTable;
using envios::PaginaImputaciones;

namespace {

// Reached through the global data module at the moment of the call, so a fixture must have set
// that module up first.
MemTable& imputacionesEnvio()
{
    return fcdmMantenimientos->tbEnvImputaciones;
}

// The pictures the server holds for an imputation.
int imputacionesEnvioImagenes(const QString& guid)
{
    return ImagenesEnvioFixture::imagenesServidor(u"ENV_IMPUTACIONES"_s, u"U_GUID_ENV_IMP"_s, guid);
}

// The form's list of the imputations' pictures.
MemTable& imputacionesEnvioLista(TfEnvios& form)
{
    return form.Imputaciones().Imagenes().Imagenes().Lista();
}

// A stored picture of the imputation of that I_ID in the form's list.
QString imputacionesEnvioImagen(ImagenesEnvioFixture& f, TfEnvios& form, int id, const QString& nombre)
{
    // Called for its effect, as its result is dropped: it leaves the table on that imputation, and
    // the picture is then linked to the current row. Callers rely on the table staying there
    // afterwards.
    ImagenesEnvioFixture::guidDe(imputacionesEnvio(), id);
    return f.anadeImagen(imputacionesEnvioLista(form), u"U_GUID_ENV_IMP"_s, imputacionesEnvio(), u"ENV_IMPUTACIONES"_s, nombre);
}

} // namespace

TEST(PaginaImputaciones, TheButtonsFollowTheUserTypeAndTheRegisteredDialogs)
{
    struct Caso {
        const char* nombre;
        const char* tipo;
        bool registrados;
        QStringList habilitados;
    };
    // The imputations' four buttons and their pictures' four. The loop below checks all eight in
    // each case, so a button left out of habilitados must be disabled, not merely unmentioned.
    const QStringList todos{u"tbtnNuevaImputacion"_s, u"tbtnEditarImputacion"_s, u"tbtnBorrarImputacion"_s, u"tbtnRefrescarImputacion"_s,
                            u"tbtnNuevaEnvImpImg"_s,  u"tbtnEditarEnvImpImg"_s,  u"tbtnCopiarEnvImpImg"_s,  u"tbtnBorrarEnvImpImg"_s};
    // With no dialog registered, new, edit and copy stay off even for an administrator, while both
    // deletes and the refresh need none. A type 1 user with the dialogs keeps the two edits and
    // the refresh.
    const Caso casos[] = {
        {"an administrator, no dialog registered", "3", false,
         {u"tbtnBorrarImputacion"_s, u"tbtnRefrescarImputacion"_s, u"tbtnBorrarEnvImpImg"_s}},
        {"an administrator with the dialogs", "3", true, todos},
        {"a branch user with the dialogs", "1", true,
         {u"tbtnEditarImputacion"_s, u"tbtnRefrescarImputacion"_s, u"tbtnEditarEnvImpImg"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ImagenesEnvioFixture f;
        ASSERT_TRUE(f.s.loggedIn);
        // Set after the login and before the form opens: nothing below runs the rule again, so the
        // buttons read are those the opening left.
        SesionActiva.TipoUsuario = QString::fromLatin1(c.tipo);
        // Local to the iteration, so that a case holds its own registrations; they must exist
        // before abre as well.
        core::Registrations dialogos;
        if (c.registrados) {
            dialogos += DialogoRegistrado::registra(QString::fromUtf16(PaginaImputaciones::Dialogo));
            dialogos += DialogoRegistrado::registra(ImagenesEnvio::Editor(ImagenesEnvio::Tipo::Imputacion));
        }
        TfEnvios& form = f.abre();
        for (const QString& boton : todos)
            EXPECT_EQ(form.Boton(boton)->isEnabled(), c.habilitados.contains(boton)) << boton.toStdString();
    }
}

TEST(PaginaImputaciones, ADialogThatDoesNotSaveLeavesNoPendingRowAndOneThatSavesSendsIt)
{
    ImagenesEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    const core::Registration dialogo = DialogoRegistrado::registra(QString::fromUtf16(PaginaImputaciones::Dialogo));
    TfEnvios& form = f.abre();
    MemTable& t = imputacionesEnvio();
    ASSERT_EQ(t.recordCount(), 2);
    for (const char* boton : {"tbtnNuevaImputacion", "tbtnEditarImputacion"}) {
        SCOPED_TRACE(boton);
        const bool nueva = QByteArray(boton) == "tbtnNuevaImputacion";
        // The recorded views are static and outlast a press; cleared here, the size of 1 below
        // speaks of this button alone.
        DialogoRegistrado::vistas.clear();
        // With no action the dialog comes back without saving. The page must then undo what it
        // began for it: the table returns to browsing, still with 2 rows and nothing pending, for
        // a new row as for an edited one.
        DialogoRegistrado::accion = {};
        EXPECT_TRUE(form.Comandos().pulsa(QString::fromLatin1(boton)));
        ASSERT_EQ(DialogoRegistrado::vistas.size(), 1);
        const DialogoRegistrado::Vista& v = DialogoRegistrado::vistas[0];
        EXPECT_EQ(v.clase, u"TfEnviosImputaciones"_s);
        EXPECT_EQ(v.nomMenu, u"bbtnEnviosAge"_s);
        // The dialog works on the page's own table, not on a copy, which is why an abandoned
        // dialog could leave a half-made row behind.
        EXPECT_EQ(v.tabla, &t);
        EXPECT_EQ(v.modo, std::optional(nueva ? TModoDatos::moInsercion : TModoDatos::moEdicion));
        EXPECT_EQ(v.anulado, std::optional<bool>(false));
        EXPECT_EQ(t.state(), MemTable::State::Browse);
        EXPECT_EQ(t.recordCount(), 2);
        EXPECT_FALSE(t.hasChanges());
    }
    // Plays the user who fills in the row and saves. It appends nothing itself, so the values land
    // in the row the page opened for the insertion, and the dialog is accepted just when
    // GrabaTabla succeeds.
    DialogoRegistrado::accion = [&t](DialogoRegistrado&) {
        t.setValue(u"I_ID"_s, 3);
        t.setValue(u"V_COD_AGE_IMPUT"_s, u"000001"_s);
        t.setValue(u"V_COD_TIPO_IMPUT"_s, u"ROT"_s);
        return GrabaTabla(t) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnNuevaImputacion"_s));
    EXPECT_FALSE(t.hasChanges());
    EXPECT_TRUE(f.boxes.boxes().isEmpty()) << f.boxes.texts().join(u'|').toStdString();
    // Reading the imputations again replaces the local rows, so the third one, added to the two
    // seeded, must come from the server.
    form.Imputaciones().CargaImputacionesEnvio();
    EXPECT_EQ(t.recordCount(), 3) << "on the server";
}

TEST(PaginaImputaciones, DeletingAnImputationDeletesItsPicturesOnTheServerFirst)
{
    ImagenesEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = f.abre();
    form.Imputaciones().CargaImputacionesEnvio();
    const QString primera = ImagenesEnvioFixture::guidDe(imputacionesEnvio(), 1);
    const QString segunda = ImagenesEnvioFixture::guidDe(imputacionesEnvio(), 2);
    // The other imputation's picture goes first. The helper moves the table as it adds, so the two
    // pictures added next leave imputation 1 focused, and that is the one the button will delete.
    imputacionesEnvioImagen(f, form, 2, u"otra.jpg"_s);
    for (const QString& nombre : {u"uno.jpg"_s, u"dos.jpg"_s})
        imputacionesEnvioImagen(f, form, 1, nombre);
    // Three pictures were added, but the list shows the 2 of the focused imputation; the deletion
    // works through this list.
    ASSERT_EQ(imputacionesEnvioLista(form).recordCount(), 2) << "the focused imputation's";
    ASSERT_EQ(imputacionesEnvioImagenes(primera), 2);

    // The pictures' uploads are in the log by now; cleared, it holds just what the button sends.
    f.s.server->clearCallLog();
    // Answers the first press alone. A No must stop before anything reaches the server, pictures
    // included.
    f.boxes.queue(QMessageBox::No);
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnBorrarImputacion"_s));
    EXPECT_TRUE(f.metodos().isEmpty()) << f.metodos().join(u',').toStdString();
    EXPECT_EQ(imputacionesEnvio().recordCount(), 2);

    // No answer is queued this time, and the recorder's default one lets the deletion through.
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnBorrarImputacion"_s));
    // One BorraImg for each of the two pictures and then a single UpdateData for the imputation.
    // The order matters: were the row sent first, a picture that failed to go would be left
    // without its imputation.
    EXPECT_EQ(f.metodos(), (QStringList{u"BorraImg"_s, u"BorraImg"_s, u"UpdateData"_s}));
    EXPECT_EQ(imputacionesEnvio().recordCount(), 1);
    EXPECT_FALSE(imputacionesEnvio().hasChanges());
    EXPECT_EQ(imputacionesEnvioImagenes(primera), 0);
    EXPECT_EQ(imputacionesEnvioImagenes(segunda), 1) << "the other imputation keeps its picture";
    // The local count was already 1; the reload shows that the server dropped the row too, and
    // that the one left is number 2.
    form.Imputaciones().CargaImputacionesEnvio();
    ASSERT_EQ(imputacionesEnvio().recordCount(), 1) << "the imputation is gone on the server";
    EXPECT_EQ(imputacionesEnvio().value(u"I_ID"_s).toInt(), 2);
}

TEST(PaginaImputaciones, APictureTheServerCannotDeleteKeepsTheImputation)
{
    ImagenesEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = f.abre();
    form.Imputaciones().CargaImputacionesEnvio();
    imputacionesEnvioImagen(f, form, 1, u"uno.jpg"_s);
    // The helper has just left the table on imputation 1, so the current row's GUID is that
    // imputation's.
    const QString primera = imputacionesEnvio().value(u"U_GUID"_s).toString();
    // A picture the list holds but the server does not, after the stored one.
    MemTable& lista = imputacionesEnvioLista(form);
    // The row goes straight into the list with a GUID made up here, so the server has no such
    // picture. The link to the imputation keeps it among the focused one's, and its place after
    // the stored picture makes the deletion succeed once before it fails.
    lista.append();
    lista.setValue(u"U_GUID"_s, QUuid::createUuid().toString());
    lista.setValue(u"U_GUID_ENV_IMP"_s, primera);
    lista.setValue(u"V_TIPO_FIC"_s, u"jpg"_s);
    lista.post();
    ASSERT_EQ(lista.recordCount(), 2);

    f.s.server->clearCallLog();
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnBorrarImputacion"_s));
    // The second BorraImg fails, and the UpdateData that would delete the imputation is not sent.
    EXPECT_EQ(f.metodos(), (QStringList{u"BorraImg"_s, u"BorraImg"_s})) << "nothing after the failed deletion";
    EXPECT_EQ(f.boxes.boxes().size(), 2) << "the question and the server's refusal";
    // The list went from 2 to 1: the picture the server did delete has left it, so list and server
    // agree after the partial deletion.
    EXPECT_EQ(lista.recordCount(), 1) << "the failed picture stays in the list";
    EXPECT_EQ(imputacionesEnvio().recordCount(), 2);
    EXPECT_FALSE(imputacionesEnvio().hasChanges());
    // The first deletion is not undone when the second fails, so a stopped deletion can leave an
    // imputation with fewer pictures than before.
    EXPECT_EQ(imputacionesEnvioImagenes(primera), 0) << "the stored picture went before";
}

namespace {

// The imputations page alone. The pictures' list is open for the shipment (whose GUID is blank),
// so that no picture is fetched.
struct ImputacionesSola : ContextoSinHost {
    // The shipment table is opened in both cases; without conEnvio it is open but empty, which is
    // how these tests say that no shipment is shown. The session starts as a branch
    // administrator's, and a test that needs another one changes it after this constructor and
    // then runs the rule.
    explicit ImputacionesSola(bool conEnvio = true)
    {
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.TipoUsuario = u"3"_s;
        SesionActiva.CodAgencia = u"000001"_s;
        DataModules::openLocal(dm.mantenimientos.tbEnvios);
        if (conEnvio)
            AnadeSinRegistrar(dm.mantenimientos.tbEnvios, {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s},
                              {u"000001"_s, u"000002"_s, u"0000000007"_s});
        // The session and the shipment are in place before the page is made, and its commands are
        // created after it has joined paginas.
        pagina = new PaginaImputaciones(contexto, &paginas);
        pagina->AnadeA(paginas);
        pagina->Crea(comandos);
        DataModules::openLocal(pagina->Imagenes().Imagenes().Lista());
    }

    // An imputation of the shown shipment, as a fetch would bring it.
    void imputacion(int id)
    {
        // The first call opens the table and later ones add to it, so imputacion(1) followed by
        // imputacion(2) leaves two rows. They are written without being logged, as fetched rows
        // are not pending changes, and the read-only mark is lifted for that.
        MemTable& t = dm.mantenimientos.tbEnvImputaciones;
        if (!t.isActive())
            DataModules::openLocal(t);
        t.setReadOnly(false);
        AnadeSinRegistrar(t, {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s, u"I_ID"_s},
                          {u"000001"_s, u"000002"_s, u"0000000007"_s, id});
    }

    // Looks in the imputations page first and then in its pictures page, so a test can name a
    // button of either. The name must belong to one of the two, as the action found is used
    // directly.
    bool habilitado(const char16_t* boton) const
    {
        QAction* a = pagina->Boton(QString::fromUtf16(boton));
        if (!a)
            a = pagina->Imagenes().Boton(QString::fromUtf16(boton));
        return a->isEnabled();
    }

    PaginaImputaciones* pagina = nullptr;
};

} // namespace

TEST(PaginaImputaciones, ItsRuleFollowsTheLoginTheUserTypeTheRightTheCancelledModeAndTheRowWithoutTheForm)
{
    using P = PaginaImputaciones;
    using I = envios::PaginaImpImagenes;
    // The dialogs' folders are there: only the rule decides.
    DialogoRegistrado::limpia();
    core::Registrations dialogos;
    dialogos += DialogoRegistrado::registra(QString::fromUtf16(P::Dialogo));
    dialogos += DialogoRegistrado::registra(ImagenesEnvio::Editor(ImagenesEnvio::Tipo::Imputacion));
    // gestiona stands for five buttons at once: new and delete of both pages, and the pictures'
    // copy. An edit stays on where managing is refused, as for type 1 or a cancelled shipment, but
    // needs a row. Refreshing needs a shipment that is not cancelled.
    const struct {
        const char* what;
        quint8 login;
        const char16_t* tipo;
        bool envio, edicion, anulado, fila;
        bool gestiona, editar, refrescar;
    } casos[] = {
        {"a branch administrator", LoginKind::Branch, u"3", true, true, false, true, true, true, true},
        {"no imputation", LoginKind::Branch, u"3", true, true, false, false, true, false, true},
        {"a branch user of type 1", LoginKind::Branch, u"1", true, true, false, true, false, true, true},
        {"a customer login of type 3", LoginKind::Customer, u"3", true, true, false, true, false, true, true},
        {"the read-only right", LoginKind::Branch, u"3", true, false, false, true, false, true, true},
        {"a cancelled shipment", LoginKind::Branch, u"3", true, true, true, true, false, true, false},
        {"no shipment", LoginKind::Branch, u"3", false, true, false, false, false, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        ImputacionesSola p(c.envio);
        // Written after the constructor, which sets a branch administrator of type 3 and would
        // overwrite the case's own values.
        SesionActiva.TipoLogin = c.login;
        SesionActiva.TipoUsuario = QString::fromUtf16(c.tipo);
        p.envio.setPermisos(c.edicion, c.edicion, false);
        p.envio.setAnulado(c.anulado);
        if (c.fila)
            p.imputacion(1);
        // This entry point turns Editar off when there is no imputation.
        // HabilitaBotonesImputaciones, used in the next test, leaves it to the dialog's
        // registration, so the two are not interchangeable.
        p.pagina->HabilitaBotones();
        for (const char16_t* b : {P::Nueva, P::Borrar, I::Nueva, I::Borrar, I::Copiar})
            EXPECT_EQ(p.habilitado(b), c.gestiona) << QString::fromUtf16(b).toStdString();
        EXPECT_EQ(p.habilitado(P::Editar), c.editar);
        EXPECT_EQ(p.habilitado(P::Refrescar), c.refrescar);
    }
}

TEST(PaginaImputaciones, BothEditsAreTheirDialogsWhateverTheRowAndTheRuleFollowsTheTable)
{
    using P = PaginaImputaciones;
    for (const bool registrados : {false, true}) {
        SCOPED_TRACE(registrados);
        DialogoRegistrado::limpia();
        core::Registrations dialogos;
        if (registrados) {
            dialogos += DialogoRegistrado::registra(QString::fromUtf16(P::Dialogo));
            dialogos += DialogoRegistrado::registra(ImagenesEnvio::Editor(ImagenesEnvio::Tipo::Imputacion));
        }
        ImputacionesSola p;
        p.envio.setPermisos(true, true, false);
        // The imputations table has not been opened yet, so the three buttons checked next follow
        // the dialogs' registration alone.
        p.pagina->HabilitaBotonesImputaciones();
        EXPECT_EQ(p.habilitado(P::Editar), registrados) << "no imputation, yet the dialog's";
        EXPECT_EQ(p.habilitado(envios::PaginaImpImagenes::Editar), registrados);
        EXPECT_EQ(p.habilitado(P::Nueva), registrados);
        p.imputacion(1);
        // Nothing calls the rule between the append and this line; the page hears of the new row
        // by itself. The same goes for the closing below, after which Editar is off even with its
        // dialog registered.
        EXPECT_EQ(p.habilitado(P::Editar), registrados) << "a new row runs the rule";
        p.dm.mantenimientos.tbEnvImputaciones.close();
        EXPECT_FALSE(p.habilitado(P::Editar)) << "a closed table runs the rule";
    }
    // The dialogs' records are static, so they are emptied for whatever test comes next.
    DialogoRegistrado::limpia();
}

TEST(PaginaImputaciones, ShownWithItsImputationsClosedItFetchesThemOnceAndACancelledShipmentFetchesNothing)
{
    ImputacionesSola p;
    p.envio.setPermisos(true, true, false);
    // Showing fetches because the table is closed: one request the first time, none the second.
    // The button's press then asks again although the table is open, which makes 2.
    p.pagina->Muestra();
    EXPECT_EQ(p.peticiones, QStringList{u"tbEnvImputaciones"_s});
    EXPECT_TRUE(p.habilitado(PaginaImputaciones::Refrescar));
    p.pagina->Muestra();
    EXPECT_EQ(p.peticiones.size(), 1) << "open imputations are not fetched again";
    EXPECT_TRUE(p.comandos.pulsa(QString::fromUtf16(PaginaImputaciones::Refrescar)));
    EXPECT_EQ(p.peticiones.size(), 2);

    ImputacionesSola anulado;
    anulado.envio.setAnulado(true);
    anulado.pagina->Muestra();
    // The loader is called directly too, so the cancelled mode must stop it in its own right and
    // not just through Muestra.
    anulado.pagina->CargaImputacionesEnvio();
    EXPECT_TRUE(anulado.peticiones.isEmpty());

    // The shipment table is open without a row, so there is no key to fetch by; the imputations
    // must stay closed, not open empty.
    ImputacionesSola sinEnvio(false);
    sinEnvio.pagina->CargaImputacionesEnvio();
    EXPECT_EQ(sinEnvio.peticiones.size(), 0) << "no shipment, no fetch";
    EXPECT_FALSE(sinEnvio.dm.mantenimientos.tbEnvImputaciones.isActive());
}

TEST(PaginaImputaciones, ItsTabIsABranchAdministratorsAndItFindsAnImputationByItsKey)
{
    // Type 3 alone is not enough: a customer login of that type does not get the tab, and neither
    // does a branch user of type 1.
    const struct {
        quint8 login;
        const char16_t* tipo;
        bool visible;
    } casos[] = {{LoginKind::Branch, u"3", true}, {LoginKind::Branch, u"1", false}, {LoginKind::Customer, u"3", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.tipo).toStdString() + " " + std::to_string(c.login));
        ImputacionesSola p;
        p.paginas.show();
        // The page was built under an administrator's session; PasoMostrar has to judge by the
        // session as it is now.
        SesionActiva.TipoLogin = c.login;
        SesionActiva.TipoUsuario = QString::fromUtf16(c.tipo);
        p.pagina->PasoMostrar(true);
        EXPECT_EQ(p.pagina->VisibleEnPaginas(), c.visible);
    }

    ImputacionesSola p;
    p.imputacion(1);
    p.imputacion(2);
    const TClaveEnvio clave{u"000001"_s, u"000002"_s, u"0000000007"_s};
    // Finding also moves: after the call the current row is imputation 1, although 2 was added
    // last. A key that is not there returns false.
    EXPECT_TRUE(p.pagina->LocalizaImputacion(clave, 1));
    EXPECT_EQ(p.dm.mantenimientos.tbEnvImputaciones.value(u"I_ID"_s).toInt(), 1);
    EXPECT_FALSE(p.pagina->LocalizaImputacion(clave, 3));
    // I_ID 2 exists, but under origin 000002. The shipment's three parts and the number must match
    // together, since I_ID alone does not tell one shipment's imputations from another's.
    EXPECT_FALSE(p.pagina->LocalizaImputacion({u"000001"_s, u"000001"_s, u"0000000007"_s}, 2)) << "another shipment's key";
}
