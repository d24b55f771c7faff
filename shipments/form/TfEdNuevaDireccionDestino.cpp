/*
 * Edits a destination address kept in the object's own strings. The caller fills them before the
 * window is shown, FormShow copies them into the edits, and done copies the edits back only when
 * the window is accepted with its required fields filled. A cancelled close leaves the strings as
 * the caller set them.
 */
#include "shipments/form/TfEdNuevaDireccionDestino.h"

#include "framework/base/gorbSistema.h"
#include "framework/base/gorbStrs.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfEdNuevaDireccionDestino::TfEdNuevaDireccionDestino(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEdNuevaDireccionDestino"_s);
    setWindowTitle(u"Nueva dirección destino"_s);
    auto* contenido = new QWidget(this);
    auto* layout = new QVBoxLayout(contenido);
    auto* rejilla = new QGridLayout;
    // rowCount is read once, before either widget is added, so that label and edit share a row. An
    // empty QGridLayout already reports one row, so the first pair lands in row 1 and the ninth in
    // row 9.
    const auto edit = [&](const QString& nombre, const QString& titulo) {
        auto* e = new QLineEdit(contenido);
        e->setObjectName(nombre);
        auto* etiqueta = new QLabel(titulo, contenido);
        etiqueta->setBuddy(e);
        const int fila = rejilla->rowCount();
        rejilla->addWidget(etiqueta, fila, 0);
        rejilla->addWidget(e, fila, 1);
        return std::pair{e, etiqueta};
    };
    beCPDes = edit(u"beCPDes"_s, u"Código postal"_s).first;
    bePobDes = edit(u"bePobDes"_s, u"Población"_s).first;
    ceTipoViaDes = edit(u"ceTipoViaDes"_s, u"Tipo vía"_s).first;
    beDirDes = edit(u"beDirDes"_s, u"Dirección"_s).first;
    ceNumDes = edit(u"ceNumDes"_s, u"Número"_s).first;
    cePisoDes = edit(u"cePisoDes"_s, u"Piso"_s).first;
    cePersonaContactoDes = edit(u"cePersonaContactoDes"_s, u"Persona contacto"_s).first;
    ceTelefonoDes = edit(u"ceTelefonoDes"_s, u"Teléfono"_s).first;
    // This is the one label kept, because FormShow gives it its text.
    std::tie(ceDestinatarioPUDO, lbPudo) = edit(u"ceDestinatarioPUDO"_s, QString());
    lbPudo->setObjectName(u"lbPudo"_s);
    layout->addLayout(rejilla);
    AnadeBotonesAceptarCancelar(contenido, *layout, bAcepta, bCancela);
    setContenido(contenido);
    resize(460, 330);
}

TfEdNuevaDireccionDestino::~TfEdNuevaDireccionDestino() = default;

QList<QLineEdit*> TfEdNuevaDireccionDestino::edits() const
{
    return {beCPDes, bePobDes, beDirDes, ceTipoViaDes, ceNumDes, cePisoDes, ceTelefonoDes, cePersonaContactoDes, ceDestinatarioPUDO};
}

void TfEdNuevaDireccionDestino::FormShow()
{
    TfFormBase::FormShow();
    beCPDes->setText(CPDes);
    bePobDes->setText(PobDes);
    beDirDes->setText(DirDes);
    ceTipoViaDes->setText(TipoViaDes);
    ceNumDes->setText(NumDes);
    cePisoDes->setText(PisoDes);
    ceTelefonoDes->setText(TelefonoDes);
    cePersonaContactoDes->setText(PersonaContactoDes);
    lbPudo->setText(u"Destinatario\r\n(en Pudo)"_s);
    // Without PUDO the edit is shown empty and disabled, so accepting the window then stores an
    // empty DestinatarioPUDO, even if the caller had set one.
    ceDestinatarioPUDO->setText(PUDO ? DestinatarioPUDO : QString());
    ceDestinatarioPUDO->setEnabled(PUDO);
}

void TfEdNuevaDireccionDestino::done(int result)
{
    // Returning before the base's done keeps the window open with what was typed. The test trims
    // but the copy does not: a postcode of two spaces is refused, while one typed with a trailing
    // space is stored with it.
    if (result == QDialog::Accepted) {
        if (beCPDes->text().trimmed().isEmpty() || bePobDes->text().trimmed().isEmpty() || beDirDes->text().trimmed().isEmpty()) {
            MuestraMensaje(rsgError, u"El código postal, la población y la dirección son obligatorias"_s, MB_ICONERROR, MB_OK);
            return;
        }
        CPDes = beCPDes->text();
        PobDes = bePobDes->text();
        DirDes = beDirDes->text();
        TipoViaDes = ceTipoViaDes->text();
        NumDes = ceNumDes->text();
        PisoDes = cePisoDes->text();
        TelefonoDes = ceTelefonoDes->text();
        PersonaContactoDes = cePersonaContactoDes->text();
        DestinatarioPUDO = ceDestinatarioPUDO->text();
    }
    TfFormBase::done(result);
}

void TfEdNuevaDireccionDestino::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    // Runs after the base's own check so that this rule has the last word on the button: a profile
    // must exist and its right must be exactly LE.
    bAcepta->setEnabled(TienePerfil() && DerechoPerfil() == u"LE");
}

void TfEdNuevaDireccionDestino::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    for (QLineEdit* e : edits())
        setAyudaTeclado(e, u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    setAyudaTeclado(bAcepta, u"[Intro] Aceptar"_s);
    setAyudaTeclado(bCancela, u"[Intro, Esc] Cancelar"_s);
}
