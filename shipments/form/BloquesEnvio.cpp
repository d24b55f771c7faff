/*
 * Builds the address area of the shipment page: an origin and a destination block side by side
 * and, inside the destination's frame, a hidden third block for the current extra destination.
 * creaBloque lays out a block's title and its grid of labelled edits, binding each of these to a
 * field through EnlacesEnvio; the constructor calls it twice and copies the resulting pointers
 * into the public members. completaDestino then continues the destination's grid, and creaDestinos
 * repeats its rows for the extra destination. The order matters, since creaDestinos reads the
 * destination's frame, grid and notices button.
 */
#include "shipments/form/BloquesEnvio.h"

#include "framework/forms/CampoCodigo.h"
#include "framework/forms/FormImageLists.h"
#include "framework/forms/PaginaFormulario.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/RegularMask.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/EnlacesEnvio.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace {

// n must end in a null character, as the name constants of BloquesEnvio do: without a length,
// fromUtf16 reads up to it.
QString bloquesEnvioNombre(const char16_t* n)
{
    return QString::fromUtf16(n);
}

// Name: the usual addresses list and the save as one; town: the town list; street: none shown.
const QStringList botonesNombre{u"Direcciones habituales"_s, u"Grabar dirección habitual"_s};
const QStringList botonesPoblacion{u"Buscar población"_s};
const QStringList botonesCalle{u"Buscar calle"_s};

// The town code of the town taken last, which the street lookups need.
widgets::TextEdit* codigoPoblacion(QWidget* padre, const QString& nombre)
{
    auto* e = new widgets::TextEdit(padre);
    e->setObjectName(nombre);
    // It gets neither a place in a layout nor a field here: it is reached through codPoblacion or
    // its object name, and is deleted with padre.
    e->hide();
    return e;
}

// The list alone decides the type: empty gives a TextEdit, otherwise a ButtonEdit with one button
// per name, added in list order. Callers static_cast the result to ButtonEdit, which is valid only
// where the list they passed has an entry.
QLineEdit* editorDireccion(QWidget* padre, const QStringList& botones)
{
    if (botones.isEmpty())
        return new widgets::TextEdit(padre);
    auto* b = new widgets::ButtonEdit(padre);
    for (const QString& boton : botones)
        b->addButton(QIcon(), boton);
    return b;
}

// An address block as made: its frame, the panel of its edits, its branch, its notice button, and
// the grid of its edits with its first free row.
struct BloqueHecho {
    QFrame* marco = nullptr;
    QWidget* pos = nullptr;
    CampoCodigo* agencia = nullptr;
    QPushButton* avisos = nullptr;
    QGridLayout* rejilla = nullptr;
    // 7 as creaBloque returns it: six edits in rows 0 to 5 and the branch in row 6.
    int fila = 0;
};

// s ends the control names and, in capitals, the field names: with "Ori" the name edit is
// bebdNomOri, bound to V_NOM_ORI. nombre goes into the names of the frame, the panel and the
// title, as in pnEnvioOrigenPos.
BloqueHecho creaBloque(QObject& dueno, QWidget* padre, EnlacesEnvio& enlaces, const QString& nombre, const QString& titulo, const QString& s,
                       const QString& sufijoAge, BloquesEnvio::Bloque& edits)
{
    auto* marco = new QFrame(padre);
    marco->setObjectName(u"pnEnvio"_s + nombre);
    marco->setFrameShape(QFrame::StyledPanel);
    auto* pos = new QWidget(marco);
    pos->setObjectName(u"pnEnvio"_s + nombre + u"Pos"_s);
    // Item 0 is the title, item 1 the panel of the edits and item 2 the closing stretch.
    // creaDestinos relies on these positions and on this being a box layout.
    auto* caja = new QVBoxLayout(marco);
    caja->setContentsMargins(4, 2, 4, 2);
    caja->addWidget(PaginaFormulario::CajaTitulo(marco, u"pbx"_s + nombre, titulo));
    caja->addWidget(pos);
    auto* f = new QGridLayout(pos);
    f->setContentsMargins(0, 0, 0, 0);
    int fila = 0;
    // Fills row fila and moves on to the next: the label in column 0, the edit across columns 1 to
    // 3. Column 4 is left to the notices button, which stands in the branch's row.
    const auto texto = [&](const QString& control, const QString& caption, const QString& campo, const QStringList& botones) {
        auto* l = new QLabel(caption, pos);
        QLineEdit* e = editorDireccion(pos, botones);
        // e is known here only as a QLineEdit, so reaching the widgets::Editor side of the object
        // takes a cast at run time.
        enlaces.Enlaza(dynamic_cast<widgets::Editor*>(e), campo);
        e->setObjectName(control);
        f->addWidget(l, fila, 0);
        f->addWidget(e, fila, 1, 1, 3);
        ++fila;
        return e;
    };
    const QString c = s.toUpper();
    // The order of these calls is the order of the rows and, as Qt chains focus by creation, the
    // default Tab order too. An edit made without buttons must stay a QLineEdit pointer.
    edits.nombre = static_cast<widgets::ButtonEdit*>(texto(u"bebdNom"_s + s, u"Nombre"_s, u"V_NOM_"_s + c, botonesNombre));
    edits.direccion = static_cast<widgets::ButtonEdit*>(texto(u"bebdDir"_s + s, u"Dirección"_s, u"V_DIR_"_s + c, botonesCalle));
    edits.numero = texto(u"cdbeNum"_s + s, u"Nº"_s, u"V_NUM_"_s + c, {});
    edits.poblacion = static_cast<widgets::ButtonEdit*>(texto(u"bebdPob"_s + s, u"Población"_s, u"V_POB_"_s + c, botonesPoblacion));
    edits.codPostal = texto(u"bebdCP"_s + s, u"C.P."_s, u"V_CP_"_s + c, {});
    edits.telefono = texto(u"cdbeTlf"_s + s, u"Teléfono"_s, u"V_TLF_"_s + c, {});
    edits.codPoblacion = codigoPoblacion(pos, u"edCodPob"_s + s);
    auto* agencia = new CampoCodigo(dueno, *pos, sufijoAge, u"Agencia"_s);
    enlaces.Enlaza(agencia->codigo(), u"V_COD_AGE_"_s + c);
    f->addWidget(agencia->etiqueta(), fila, 0);
    f->addWidget(agencia->codigo(), fila, 1);
    f->addWidget(agencia->descripcion(), fila, 2, 1, 2);
    // Any s other than "Ori" gets the recipient's button and tooltip.
    const bool remitente = s == u"Ori";
    auto* avisos = new QPushButton(pos);
    avisos->setObjectName(bloquesEnvioNombre(remitente ? BloquesEnvio::BotonAvisosRem : BloquesEnvio::BotonAvisosDes));
    avisos->setToolTip(remitente ? u"Avisos al remitente"_s : u"Avisos al destinatario"_s);
    avisos->setFixedWidth(28);
    // Opened by a click or the toolbar: Enter at the end of the block goes on to the next one.
    avisos->setFocusPolicy(Qt::NoFocus);
    f->addWidget(avisos, fila, 4);
    ++fila;
    caja->addStretch(1);
    return {marco, pos, agencia, avisos, f, fila};
}

// The country of the shipment's destination (s empty) or of the current extra destination, at
// row fila of rejilla.
CampoCodigo* creaPais(QObject& dueno, QWidget* padre, EnlacesEnvio& enlaces, QGridLayout* rejilla, int fila, const QString& s)
{
    auto* c = new CampoCodigo(dueno, *padre, u"CodPais"_s + s, u"País"_s);
    c->etiqueta()->setObjectName(u"lbPais"_s + s);
    c->codigo()->setMaxLength(2);
    // Both countries use the field name V_COD_PAIS; the binding call is what separates the
    // shipment's own row from the extra destination's.
    if (s.isEmpty())
        enlaces.Enlaza(c->codigo(), u"V_COD_PAIS"_s);
    else
        enlaces.EnlazaDestino(c->codigo(), u"V_COD_PAIS"_s);
    rejilla->addWidget(c->etiqueta(), fila, 0);
    rejilla->addWidget(c->codigo(), fila, 1);
    rejilla->addWidget(c->descripcion(), fila, 2, 1, 2);
    return c;
}

} // namespace

BloquesEnvio::BloquesEnvio(QObject& dueno, QWidget& padre, EnlacesEnvio& enlaces)
{
    oriDest = new QWidget(&padre);
    oriDest->setObjectName(bloquesEnvioNombre(PanelOriDest));
    auto* lados = new QHBoxLayout(oriDest);
    lados->setContentsMargins(0, 0, 0, 0);
    const BloqueHecho ori = creaBloque(dueno, oriDest, enlaces, u"Origen"_s, u"Origen"_s, u"Ori"_s, u"CodAgeOri"_s, bloqueOri);
    // Both frames get stretch 1, so neither is favoured when the panel widens.
    lados->addWidget(ori.marco, 1);
    origen = ori.marco;
    origenPos = ori.pos;
    ageOri = ori.agencia;
    avisosRem = ori.avisos;
    const BloqueHecho des = creaBloque(dueno, oriDest, enlaces, u"Destino"_s, u"Destino"_s, u"Des"_s, u"CodAgeDes"_s, bloqueDes);
    lados->addWidget(des.marco, 1);
    destino = des.marco;
    destinoPos = des.pos;
    ageDes = des.agencia;
    avisosDes = des.avisos;
    // des.fila is 7, so the e-mails take row 7 and the country row 8.
    completaDestino(dueno, enlaces, des.rejilla, des.fila);
    creaDestinos(dueno, enlaces);
    // The street lists open from no key or button of the street edits: their buttons stay hidden.
    for (const Bloque* b : {&bloqueOri, &bloqueDes, &bloqueDestinos})
        b->direccion->setButtonVisible(0, false);
    // This loop and the one before it need all three blocks, so they come after creaDestinos:
    // until then ageDesDestinos and the extra block's street edit are null.
    for (widgets::ButtonEdit* agencia : {ageOri->codigo(), ageDes->codigo(), ageDesDestinos->codigo()}) {
        // The limit holds for text set by code as well: QLineEdit cuts it at 6 characters.
        agencia->setMaxLength(6);
        widgets::setRegularMask(*agencia, u"[0-9]{0, 6}"_s);
    }
    // padre must already have its layout, which is used here without a check.
    padre.layout()->addWidget(oriDest);
}

void BloquesEnvio::completaDestino(QObject& dueno, EnlacesEnvio& enlaces, QGridLayout* fDes, int filaDes)
{
    etiquetaEmails = new QLabel(u"E-mails"_s, destinoPos);
    etiquetaEmails->setObjectName(bloquesEnvioNombre(EtiquetaEmails));
    auto* dirEmails = new widgets::TextEdit(destinoPos);
    dirEmails->setObjectName(bloquesEnvioNombre(Emails));
    enlaces.Enlaza(dirEmails, u"V_DES_DIR_EMAILS"_s);
    emails = dirEmails;
    fDes->addWidget(etiquetaEmails, filaDes, 0);
    fDes->addWidget(dirEmails, filaDes, 1, 1, 3);
    pais = creaPais(dueno, destinoPos, enlaces, fDes, filaDes + 1, {});
    // The kilometres take no row of the grid. They start as "0", so the text reads as a number
    // before anything else sets it.
    auto* kms = new widgets::TextEdit(destinoPos);
    kms->setObjectName(bloquesEnvioNombre(Kilometros));
    kms->setReadOnly(true);
    kms->setText(u"0"_s);
    kms->hide();
    kilometros = kms;
}

void BloquesEnvio::creaDestinos(QObject& dueno, EnlacesEnvio& enlaces)
{
    // A child of the frame and not of destinoPos, so that it can be shown while destinoPos is
    // hidden.
    destinoDestinos = new QWidget(destino);
    destinoDestinos->setObjectName(bloquesEnvioNombre(PanelDestinos));
    destinoDestinos->hide();
    // Index 2 falls after the title and destinoPos and before the stretch, which keeps the block
    // at the top. While hidden it takes no room.
    static_cast<QBoxLayout*>(destino->layout())->insertWidget(2, destinoDestinos);
    // Row by row and column by column the destination's grid, so that an extra destination draws
    // where the shipment's own destination does: the street type and floor, which the destination
    // shows nowhere, stay hidden; the e-mails' row and the notices button's column keep their room.
    auto* fDest = new QGridLayout(destinoDestinos);
    fDest->setContentsMargins(0, 0, 0, 0);
    // The cast holds because creaBloque gave this panel a QGridLayout; another layout type there
    // would break it.
    const auto* fDes = static_cast<QGridLayout*>(destinoPos->layout());
    fDest->setHorizontalSpacing(fDes->horizontalSpacing());
    fDest->setVerticalSpacing(fDes->verticalSpacing());
    int filaDest = 0;
    // Entries marked false are still made, named and bound, but get no label and use up no row.
    // The rest therefore match creaBloque: name 0, street 1, number 2, town 3, postcode 4,
    // telephone 5.
    for (const auto& [control, caption, campo, botones, enRejilla] :
         {std::tuple{u"bebdNomDesDestinos"_s, u"Nombre"_s, u"V_NOM"_s, botonesNombre, true},
          {u"cdbeTipoViaDesDestinos"_s, u"Tipo vía"_s, u"V_TIPO_VIA"_s, QStringList(), false},
          {u"bebdDirDesDestinos"_s, u"Dirección"_s, u"V_DIR"_s, botonesCalle, true},
          {u"cdbeNumDesDestinos"_s, u"Nº"_s, u"V_NUM"_s, QStringList(), true},
          {u"cdbePisoDesDestinos"_s, u"Piso"_s, u"V_PISO"_s, QStringList(), false},
          {u"bebdPobDesDestinos"_s, u"Población"_s, u"V_POB"_s, botonesPoblacion, true},
          {u"bebdCPDesDestinos"_s, u"C.P."_s, u"V_CP"_s, QStringList(), true},
          {u"cdbeTlfDesDestinos"_s, u"Teléfono"_s, u"V_TLF"_s, QStringList(), true}}) {
        QLineEdit* e = editorDireccion(destinoDestinos, botones);
        enlaces.EnlazaDestino(dynamic_cast<widgets::Editor*>(e), campo);
        e->setObjectName(control);
        if (enRejilla) {
            fDest->addWidget(new QLabel(caption, destinoDestinos), filaDest, 0);
            fDest->addWidget(e, filaDest++, 1, 1, 3);
        } else {
            e->hide();
        }
        // Street type, floor and telephone match no branch, so bloqueDestinos holds no pointer to
        // them; they can be found by object name.
        if (campo == u"V_NOM")
            bloqueDestinos.nombre = static_cast<widgets::ButtonEdit*>(e);
        else if (campo == u"V_DIR")
            bloqueDestinos.direccion = static_cast<widgets::ButtonEdit*>(e);
        else if (campo == u"V_NUM")
            bloqueDestinos.numero = e;
        else if (campo == u"V_POB")
            bloqueDestinos.poblacion = static_cast<widgets::ButtonEdit*>(e);
        else if (campo == u"V_CP")
            bloqueDestinos.codPostal = e;
    }
    ageDesDestinos = new CampoCodigo(dueno, *destinoDestinos, u"CodAgeDesDestinos"_s, u"Agencia"_s);
    enlaces.EnlazaDestino(ageDesDestinos->codigo(), u"V_COD_AGE"_s);
    fDest->addWidget(ageDesDestinos->etiqueta(), filaDest, 0);
    fDest->addWidget(ageDesDestinos->codigo(), filaDest, 1);
    fDest->addWidget(ageDesDestinos->descripcion(), filaDest++, 2, 1, 2);
    // Hidden stand-ins of the notices button and the e-mails edit keep their room: an empty cell
    // would take neither their size nor the spacing.
    const auto hueco = [](QWidget* w) {
        // sizePolicy() returns a copy, so the change counts only once it is set back.
        QSizePolicy politica = w->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        w->setSizePolicy(politica);
        w->hide();
        return w;
    };
    auto* botonHueco = new QPushButton(destinoDestinos);
    // width() is already 28 although nothing has been shown, because setFixedWidth resizes the
    // widget at once.
    botonHueco->setFixedWidth(avisosDes->width());
    // As high as the notices button with its picture.
    botonHueco->setIcon(QIcon(ImagenAvisos(false)));
    fDest->addWidget(hueco(botonHueco), filaDest - 1, 4);
    fDest->addWidget(hueco(new widgets::TextEdit(destinoDestinos)), filaDest++, 1, 1, 3);
    paisDestinos = creaPais(dueno, destinoDestinos, enlaces, fDest, filaDest, u"Destinos"_s);
    bloqueDestinos.codPoblacion = codigoPoblacion(destinoDestinos, u"edCodPobDesDestinos"_s);
}
