/*
 * Builds an address form for the origin or destination side and moves its texts to and from
 * m_valores. FormShow fills the fields from the values the caller has set, and done writes them
 * back only when the dialog is accepted and the required fields are filled. The side is fixed at
 * construction and decides which fields exist, so code that touches the destination-only fields
 * must check m_lado first.
 */
#include "framework/forms/TfEdNuevaDireccion.h"

#include "base/gorbSistema.h"
#include "base/gorbStrs.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfEdNuevaDireccion::TfEdNuevaDireccion(Lado lado, QWidget* parent) : TfFormBase(parent), m_lado(lado)
{
    const bool origen = lado == Lado::Origen;
    setObjectName(origen ? u"fEdNuevaDireccionOrigen"_s : u"fEdNuevaDireccionDestino"_s);
    setWindowTitle(origen ? u"Nueva dirección origen"_s : u"Nueva dirección destino"_s);
    auto* contenido = new QWidget(this);
    auto* layout = new QVBoxLayout(contenido);
    auto* rejilla = new QGridLayout;
    // Creates a field with its label on a new grid row, stores the field in the member passed by
    // reference and returns the label, which only the PUDO field needs later.
    const auto edit = [&](QLineEdit*& e, const QString& nombre, const QString& titulo) {
        e = new QLineEdit(contenido);
        e->setObjectName(nombre);
        auto* etiqueta = new QLabel(titulo, contenido);
        etiqueta->setBuddy(e);
        // Read once before adding anything: the label itself makes the grid grow, so a second
        // rowCount() would put the field one row lower.
        const int fila = rejilla->rowCount();
        rejilla->addWidget(etiqueta, fila, 0);
        rejilla->addWidget(e, fila, 1);
        return etiqueta;
    };
    // The order of these calls is the order on screen, and Qt's default tab order follows it as
    // well. The two sides differ: the origin has the street before its type, the destination after
    // it.
    if (origen) {
        edit(m_beCP, u"beCPOri"_s, u"C.P."_s);
        edit(m_bePob, u"bePobOri"_s, u"Población"_s);
        edit(m_beDir, u"beDirOri"_s, u"Dirección"_s);
        edit(m_ceTipoVia, u"ceTipoViaOri"_s, u"Vía"_s);
        edit(m_ceNum, u"ceNumOri"_s, u"Nº"_s);
        edit(m_cePiso, u"cePisoOri"_s, u"Piso"_s);
        edit(m_ceTelefono, u"ceTelefonoOri"_s, u"Teléfono"_s);
    } else {
        edit(m_beCP, u"beCPDes"_s, u"Código postal"_s);
        edit(m_bePob, u"bePobDes"_s, u"Población"_s);
        edit(m_ceTipoVia, u"ceTipoViaDes"_s, u"Tipo vía"_s);
        edit(m_beDir, u"beDirDes"_s, u"Dirección"_s);
        edit(m_ceNum, u"ceNumDes"_s, u"Número"_s);
        edit(m_cePiso, u"cePisoDes"_s, u"Piso"_s);
        edit(m_cePersonaContacto, u"cePersonaContactoDes"_s, u"Persona contacto"_s);
        edit(m_ceTelefono, u"ceTelefonoDes"_s, u"Teléfono"_s);
        m_lbPudo = edit(m_ceDestinatarioPUDO, u"ceDestinatarioPUDO"_s, QString());
        m_lbPudo->setObjectName(u"lbPudo"_s);
    }
    layout->addLayout(rejilla);
    AnadeBotonesAceptarCancelar(contenido, *layout, bAcepta, bCancela);
    setContenido(contenido);
    resize(460, origen ? 280 : 330);
}

TfEdNuevaDireccion::~TfEdNuevaDireccion() = default;

// Lists only the fields that exist for this side, 7 for the origin and 9 for the destination, so
// callers never meet a null pointer.
QList<QLineEdit*> TfEdNuevaDireccion::edits() const
{
    QList<QLineEdit*> out{m_beCP, m_bePob, m_beDir, m_ceTipoVia, m_ceNum, m_cePiso, m_ceTelefono};
    if (m_lado == Lado::Destino)
        out += {m_cePersonaContacto, m_ceDestinatarioPUDO};
    return out;
}

void TfEdNuevaDireccion::FormShow()
{
    TfFormBase::FormShow();
    Valores& v = m_valores;
    m_beCP->setText(v.CP);
    m_bePob->setText(v.Pob);
    m_beDir->setText(v.Dir);
    m_ceTipoVia->setText(v.TipoVia);
    m_ceNum->setText(v.Num);
    m_cePiso->setText(v.Piso);
    m_ceTelefono->setText(v.Telefono);
    if (m_lado == Lado::Destino) {
        m_cePersonaContacto->setText(v.PersonaContacto);
        m_lbPudo->setText(u"Destinatario\r\n(en Pudo)"_s);
        // Without PUDO the field is blank and disabled, so accepting stores an empty
        // DestinatarioPUDO even if the caller had set one.
        m_ceDestinatarioPUDO->setText(v.PUDO ? v.DestinatarioPUDO : QString());
        m_ceDestinatarioPUDO->setEnabled(v.PUDO);
    }
}

void TfEdNuevaDireccion::done(int result)
{
    if (result == QDialog::Accepted) {
        // Trimming is for this check only: a postcode of "  " counts as missing, while accepted
        // texts are stored as typed.
        if (m_beCP->text().trimmed().isEmpty() || m_bePob->text().trimmed().isEmpty() || m_beDir->text().trimmed().isEmpty()) {
            MuestraMensaje(rsgError, u"El código postal, la población y la dirección son obligatorias"_s,
                           m_lado == Lado::Origen ? MB_ICONINFORMATION : MB_ICONERROR, MB_OK);
            // Returning without the base call keeps the dialog open, with m_valores unchanged, so
            // the user can complete the fields.
            return;
        }
        Valores& v = m_valores;
        v.CP = m_beCP->text();
        v.Pob = m_bePob->text();
        v.Dir = m_beDir->text();
        v.TipoVia = m_ceTipoVia->text();
        v.Num = m_ceNum->text();
        v.Piso = m_cePiso->text();
        v.Telefono = m_ceTelefono->text();
        if (m_lado == Lado::Destino) {
            v.PersonaContacto = m_cePersonaContacto->text();
            v.DestinatarioPUDO = m_ceDestinatarioPUDO->text();
        }
    }
    // Any other result comes straight here, so a cancelled dialog leaves the caller's values as
    // they were.
    TfFormBase::done(result);
}

void TfEdNuevaDireccion::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    // Set after the base call, so this rule has the last word on the button. Both a profile and
    // the right "LE" are needed.
    bAcepta->setEnabled(TienePerfil() && DerechoPerfil() == u"LE");
}

void TfEdNuevaDireccion::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    for (QLineEdit* e : edits())
        setAyudaTeclado(e, u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    setAyudaTeclado(bAcepta, u"[Intro] Aceptar"_s);
    setAyudaTeclado(bCancela, u"[Intro, Esc] Cancelar"_s);
}
