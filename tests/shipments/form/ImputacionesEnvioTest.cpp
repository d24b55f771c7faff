/*
 * Exercises the imputation commands of the shipment form: which ones are enabled, what the edit
 * dialog leaves behind and how a deletion treats the pictures of a row. The tests and the form
 * share the table tbEnvImputaciones of the global fcdmMantenimientos, so a command's effect can be
 * read there directly. A picture belongs to an imputation through the latter's U_GUID. Since the
 * local table may differ from the stored data, results are confirmed by reloading with
 * CargaImputacionesEnvio or by counting the pictures on the server.
 */
#include "shipments/form/ImputacionesEnvio.h"

#include "data/TableOperations.h"
#include "framework/forms/ComandosFormulario.h"
#include "shipments/form/ImagenesEnvio.h"
#include "tests/shipments/ImagenesEnvioFixture.h"

#include <QtCore/QUuid>
#include <QtGui/QAction>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

MemTable& imputacionesEnvio()
{
    return fcdmMantenimientos->tbEnvImputaciones;
}

// The pictures the server holds for an imputation.
int imputacionesEnvioImagenes(const QString& guid)
{
    return ImagenesEnvioFixture::imagenesServidor(u"ENV_IMPUTACIONES"_s, u"U_GUID_ENV_IMP"_s, guid);
}

// A stored picture of the imputation of that I_ID in the form's list.
QString imputacionesEnvioImagen(ImagenesEnvioFixture& f, TfEnvios& form, int id, const QString& nombre)
{
    // The returned guid is dropped: the call is made to leave the table on the row of that I_ID,
    // which is the row the new picture is then attached to.
    ImagenesEnvioFixture::guidDe(imputacionesEnvio(), id);
    return f.anadeImagen(form.ImagenesImputaciones(), u"U_GUID_ENV_IMP"_s, imputacionesEnvio(), u"ENV_IMPUTACIONES"_s, nombre);
}

} // namespace

TEST(ImputacionesEnvio, TheButtonsFollowTheUserTypeAndTheRegisteredDialogs)
{
    struct Caso {
        const char* nombre;
        const char* tipo;
        bool registrados;
        QStringList habilitados;
    };
    const QStringList todos{u"tbtnNuevaImputacion"_s, u"tbtnEditarImputacion"_s, u"tbtnBorrarImputacion"_s, u"tbtnRefrescarImputacion"_s,
                            u"tbtnNuevaEnvImpImg"_s,  u"tbtnEditarEnvImpImg"_s,  u"tbtnCopiarEnvImpImg"_s,  u"tbtnBorrarEnvImpImg"_s};
    // Without dialogs, type 3 keeps just the commands that open none: the two deletions and the
    // refresh. Type 1 can edit and refresh but not create, copy or delete, even with both dialogs
    // registered.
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
        // Set after the fixture has logged in and before the form opens, so that the form works
        // out its buttons with this user type.
        SesionActiva.TipoUsuario = QString::fromLatin1(c.tipo);
        core::Registrations dialogos;
        if (c.registrados) {
            dialogos += DialogoRegistrado::registra(ImputacionesEnvio::Dialogo());
            dialogos += DialogoRegistrado::registra(ImagenesEnvio::Editor(ImagenesEnvio::Tipo::Imputacion));
        }
        TfEnvios& form = f.abre();
        for (const QString& boton : todos)
            EXPECT_EQ(form.Boton(boton)->isEnabled(), c.habilitados.contains(boton)) << boton.toStdString();
    }
}

TEST(ImputacionesEnvio, ADialogThatDoesNotSaveLeavesNoPendingRowAndOneThatSavesSendsIt)
{
    ImagenesEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    const core::Registration dialogo = DialogoRegistrado::registra(ImputacionesEnvio::Dialogo());
    TfEnvios& form = f.abre();
    MemTable& t = imputacionesEnvio();
    ASSERT_EQ(t.recordCount(), 2);
    for (const char* boton : {"tbtnNuevaImputacion", "tbtnEditarImputacion"}) {
        SCOPED_TRACE(boton);
        const bool nueva = QByteArray(boton) == "tbtnNuevaImputacion";
        // The record and the action are static and outlive each press, so both are reset;
        // otherwise the second button would find two entries instead of one.
        DialogoRegistrado::vistas.clear();
        DialogoRegistrado::accion = {};
        EXPECT_TRUE(form.Comandos().pulsa(QString::fromLatin1(boton)));
        ASSERT_EQ(DialogoRegistrado::vistas.size(), 1);
        const DialogoRegistrado::Vista& v = DialogoRegistrado::vistas[0];
        EXPECT_EQ(v.clase, u"TfEnviosImputaciones"_s);
        EXPECT_EQ(v.nomMenu, u"bbtnEnviosAge"_s);
        EXPECT_EQ(v.tabla, &t);
        EXPECT_EQ(v.modo, std::optional(nueva ? TModoDatos::moInsercion : TModoDatos::moEdicion));
        EXPECT_EQ(v.anulado, std::optional<bool>(false));
        // The command put the row in insert or edit mode for the dialog; when the dialog does not
        // save, the command must undo that and leave the two original rows with nothing pending.
        EXPECT_EQ(t.state(), MemTable::State::Browse);
        EXPECT_EQ(t.recordCount(), 2);
        EXPECT_FALSE(t.hasChanges());
    }
    // Plays the user's part while the dialog is open: it fills the row that the command has
    // already put in insert mode, sends it with GrabaTabla and reports acceptance only if that
    // worked.
    DialogoRegistrado::accion = [&t](DialogoRegistrado&) {
        t.setValue(u"I_ID"_s, 3);
        t.setValue(u"V_COD_AGE_IMPUT"_s, u"000001"_s);
        t.setValue(u"V_COD_TIPO_IMPUT"_s, u"ROT"_s);
        return GrabaTabla(t) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnNuevaImputacion"_s));
    EXPECT_FALSE(t.hasChanges());
    EXPECT_TRUE(f.boxes.boxes().isEmpty()) << f.boxes.texts().join(u'|').toStdString();
    // Reloading replaces the local rows with the server's, so 2 + 1 = 3 proves that the row was
    // really sent.
    form.CargasPestanas().CargaImputacionesEnvio();
    EXPECT_EQ(t.recordCount(), 3) << "on the server";
}

TEST(ImputacionesEnvio, DeletingAnImputationDeletesItsPicturesOnTheServerFirst)
{
    ImagenesEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = f.abre();
    form.CargasPestanas().CargaImputacionesEnvio();
    const QString primera = ImagenesEnvioFixture::guidDe(imputacionesEnvio(), 1);
    const QString segunda = ImagenesEnvioFixture::guidDe(imputacionesEnvio(), 2);
    // The picture of imputation 2 goes in first. The loop after it leaves the table on imputation
    // 1, which is therefore the one the delete command acts on.
    imputacionesEnvioImagen(f, form, 2, u"otra.jpg"_s);
    for (const QString& nombre : {u"uno.jpg"_s, u"dos.jpg"_s})
        imputacionesEnvioImagen(f, form, 1, nombre);
    ASSERT_EQ(form.ImagenesImputaciones().recordCount(), 2) << "the focused imputation's";
    ASSERT_EQ(imputacionesEnvioImagenes(primera), 2);

    f.s.server->clearCallLog();
    // The queued No answers the first press alone, which must send nothing to the server. The
    // second press gets the recorder's usual answer, and that lets the deletion go ahead.
    f.boxes.queue(QMessageBox::No);
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnBorrarImputacion"_s));
    EXPECT_TRUE(f.metodos().isEmpty()) << f.metodos().join(u',').toStdString();
    EXPECT_EQ(imputacionesEnvio().recordCount(), 2);

    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnBorrarImputacion"_s));
    // One call for each of the two pictures of imputation 1, and then the update that removes the
    // row. In the opposite order a failed picture deletion would come too late to keep the
    // imputation.
    EXPECT_EQ(f.metodos(), (QStringList{u"BorraImg"_s, u"BorraImg"_s, u"UpdateData"_s}));
    EXPECT_EQ(imputacionesEnvio().recordCount(), 1);
    EXPECT_FALSE(imputacionesEnvio().hasChanges());
    EXPECT_EQ(imputacionesEnvioImagenes(primera), 0);
    EXPECT_EQ(imputacionesEnvioImagenes(segunda), 1) << "the other imputation keeps its picture";
    form.CargasPestanas().CargaImputacionesEnvio();
    ASSERT_EQ(imputacionesEnvio().recordCount(), 1) << "the imputation is gone on the server";
    EXPECT_EQ(imputacionesEnvio().value(u"I_ID"_s).toInt(), 2);
}

TEST(ImputacionesEnvio, APictureTheServerCannotDeleteKeepsTheImputation)
{
    ImagenesEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = f.abre();
    form.CargasPestanas().CargaImputacionesEnvio();
    imputacionesEnvioImagen(f, form, 1, u"uno.jpg"_s);
    const QString primera = imputacionesEnvio().value(u"U_GUID"_s).toString();
    // A picture the list holds but the server does not, after the stored one.
    MemTable& lista = form.ImagenesImputaciones();
    // The row is added to the local list alone, under a fresh guid, so the server has nothing to
    // delete for it and refuses. Being last, it fails after the stored picture has succeeded.
    lista.append();
    lista.setValue(u"U_GUID"_s, QUuid::createUuid().toString());
    lista.setValue(u"U_GUID_ENV_IMP"_s, primera);
    lista.setValue(u"V_TIPO_FIC"_s, u"jpg"_s);
    lista.post();
    ASSERT_EQ(lista.recordCount(), 2);

    f.s.server->clearCallLog();
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnBorrarImputacion"_s));
    // Two attempts and no UpdateData: the first refusal stops the command before the imputation
    // itself is sent.
    EXPECT_EQ(f.metodos(), (QStringList{u"BorraImg"_s, u"BorraImg"_s})) << "nothing after the failed deletion";
    EXPECT_EQ(f.boxes.boxes().size(), 2) << "the question and the server's refusal";
    EXPECT_EQ(lista.recordCount(), 1) << "the failed picture stays in the list";
    EXPECT_EQ(imputacionesEnvio().recordCount(), 2);
    EXPECT_FALSE(imputacionesEnvio().hasChanges());
    // The deletion is not undone as a whole: the picture removed before the failure stays removed,
    // although its imputation is kept.
    EXPECT_EQ(imputacionesEnvioImagenes(primera), 0) << "the stored picture went before";
}
