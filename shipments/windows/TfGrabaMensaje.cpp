/*
 * Sends messages by SMS or email about the shipments in m_enviosMensaje, either free text or one
 * of eight shipment events. FormShow resets the state and loads the contact lists, and the click
 * handlers then keep the enabled edits, the recipient and the window height in step with the
 * chosen type. Accepting goes through done, which runs EnviaMensajes; this makes one server call
 * per shipment, by GrabaMensajeGeneral or GrabaMensajeEvento. Both add to m_numMensajes, whose
 * total is shown at the end. Events about incidents first need an incident number from
 * IncidenciaEvento.
 */
#include "shipments/windows/TfGrabaMensaje.h"

#include "data/DataModuleHandlers.h"
#include "data/EjecutaServidor.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/MessageFormat.h"
#include "base/appGlobales.h"
#include "base/appMensPlantConsts.h"
#include "base/appStrs.h"
#include "base/appUtilidades.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/RadioGroup.h"

#include <QtGui/QTextCharFormat>
#include <QtGui/QTextCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The General type shows the text editor, so its window opens at 590 and may shrink to 500 or
// grow. The event types hide the editor and rgbTipoClick fixes them at 362.
constexpr int AlturaGeneral = 590;
constexpr int AlturaMinimaGeneral = 500;
constexpr int AlturaEvento = 362;
// The help icon's number: several values are separated by ";".
constexpr int AyudaSeparador = 101;

// The event procedures by item of rgbTipo (General has its own).
const char* const procedimientosEvento[] = {nullptr,
                                            "PA_GRABA_MENSAJE_AE",
                                            "PA_GRABA_MENSAJE_ET",
                                            "PA_GRABA_MENSAJE_EE",
                                            "PA_GRABA_MENSAJE_GI",
                                            "PA_GRABA_MENSAJE_RI",
                                            "PA_GRABA_MENSAJE_R",
                                            "PA_GRABA_MENSAJE_RD",
                                            "PA_GRABA_MENSAJE_IRE"};

// The number is stored in the "Tag" property, which ties the icon to its help text, and the object
// name tells the icons apart.
QLabel* iconoAyuda(QWidget* padre, const QString& nombre)
{
    auto* icono = new QLabel(padre);
    icono->setObjectName(nombre);
    icono->setProperty("Tag", AyudaSeparador);
    icono->setPixmap(padre->style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(16, 16));
    icono->setCursor(Qt::PointingHandCursor);
    return icono;
}

bool esClienteODepartamento()
{
    return SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department;
}

// The shipment code's three parts.
void AnadeClave(remoting::DataParameterArray& entrada, const QString& codigo)
{
    // The code is cut by position into 6, 6 and 10 characters: "0001230004567000000001" gives
    // "000123", "000456" and "7000000001". A shorter code would yield short or empty parts without
    // any error.
    AnadeParametro(entrada, u"vCodAgeCargo"_s, codigo.mid(0, 6));
    AnadeParametro(entrada, u"vCodAgeOri"_s, codigo.mid(6, 6));
    AnadeParametro(entrada, u"vAlbaran"_s, codigo.mid(12, 10));
}

} // namespace

TfGrabaMensaje::TfGrabaMensaje(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fGrabaMensaje"_s);
    setWindowTitle(u"Enviar mensaje"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(620, AlturaGeneral);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);

    chbReenviar = new QCheckBox(u"Reenviar"_s, contenido);
    chbReenviar->setObjectName(u"chbReenviar"_s);
    chbReenviar->setChecked(true);
    columna->addWidget(chbReenviar);

    auto* via = new QGroupBox(u" Vía "_s, contenido);
    via->setObjectName(u"gbVia"_s);
    auto* rejilla = new QGridLayout(via);
    rbtnSMS = new QRadioButton(u"SMS"_s, via);
    rbtnSMS->setObjectName(u"rbtnSMS"_s);
    rbtnSMS->setChecked(true);
    rbtnEmail = new QRadioButton(u"Email"_s, via);
    rbtnEmail->setObjectName(u"rbtnEmail"_s);
    rejilla->addWidget(rbtnSMS, 0, 0);
    rejilla->addWidget(rbtnEmail, 0, 1);
    // Builds one label and edit pair and writes both into the members passed by reference. The
    // object names come from the same stem, so "Moviles" gives lbMoviles and edMoviles. An empty
    // icon name leaves the third column free.
    const auto fila = [&](int n, QLabel*& etiqueta, QLineEdit*& edit, const QString& caption, const QString& nombre, const QString& icono) {
        etiqueta = new QLabel(caption, via);
        etiqueta->setObjectName(u"lb"_s + nombre);
        edit = new QLineEdit(via);
        edit->setObjectName(u"ed"_s + nombre);
        etiqueta->setBuddy(edit);
        rejilla->addWidget(etiqueta, n, 0);
        rejilla->addWidget(edit, n, 1);
        if (!icono.isEmpty())
            rejilla->addWidget(iconoAyuda(via, icono), n, 2);
    };
    fila(1, lbMoviles, edMoviles, u"Móviles"_s, u"Moviles"_s, u"imgMoviles"_s);
    fila(2, lbEmails, edEmails, u"Dir. emails"_s, u"Emails"_s, u"imgEmails"_s);
    fila(3, lbEmailRemit, edEmailRemit, u"Email rte."_s, u"EmailRemit"_s, QString());
    fila(4, lbAsunto, edAsunto, u"Asunto"_s, u"Asunto"_s, QString());
    columna->addWidget(via);

    auto* grupos = new QHBoxLayout;
    // The order of these items is a contract: the item index is compared with the type constants
    // and also picks the procedure from procedimientosEvento. A new type has to be added at the
    // same position in all of them.
    rgbTipo = new widgets::RadioGroup(u" Tipo "_s, contenido);
    rgbTipo->setObjectName(u"rgbTipo"_s);
    for (const QString& t : {u"General"_s, u"Alta de envío"_s, u"Envío en tránsito"_s, u"Entrega de envío"_s, u"Generación de incidencia"_s,
                             u"Resolución de incidencia"_s, u"En reparto"_s, u"Recoger en delegación"_s, u"Incidencia rechazado"_s})
        rgbTipo->addItem(t);
    rgbTipo->setColumns(3);
    rgbTipo->setItemIndex(General);
    rgbReceptor = new widgets::RadioGroup(u" Receptor "_s, contenido);
    rgbReceptor->setObjectName(u"rgbReceptor"_s);
    rgbReceptor->addItem(u"Remitente"_s);
    rgbReceptor->addItem(u"Destinatario"_s);
    rgbReceptor->setItemIndex(0);
    grupos->addWidget(rgbTipo, 1);
    grupos->addWidget(rgbReceptor);
    columna->addLayout(grupos);

    pnEditor = new QWidget(contenido);
    pnEditor->setObjectName(u"pnEditor"_s);
    auto* editor = new QVBoxLayout(pnEditor);
    editor->setContentsMargins(0, 0, 0, 0);
    spEditor = new QSplitter(Qt::Vertical, pnEditor);
    spEditor->setObjectName(u"spEditor"_s);
    // Puts a control under a bold heading in its own splitter panel. The heading's name drops the
    // control's two-letter prefix, so reTexto gets lbTituloTexto; the control must therefore be
    // named before this is called.
    const auto conTitulo = [this](const QString& titulo, QWidget* control) {
        auto* panel = new QWidget(spEditor);
        auto* capa = new QVBoxLayout(panel);
        capa->setContentsMargins(0, 0, 0, 0);
        auto* cabecera = new QLabel(titulo, panel);
        cabecera->setObjectName(u"lbTitulo"_s + control->objectName().mid(2));
        cabecera->setStyleSheet(u"font-weight: bold"_s);
        capa->addWidget(cabecera);
        control->setParent(panel);
        capa->addWidget(control, 1);
        spEditor->addWidget(panel);
    };
    // Created without a parent; conTitulo gives it one, and with that an owner. The same goes for
    // lwParametros.
    reTexto = new QTextEdit;
    reTexto->setObjectName(u"reTexto"_s);
    // Pasted text loses its formatting. The colours come from reTextoChange alone, and the message
    // is sent as plain text.
    reTexto->setAcceptRichText(false);
    conTitulo(u"Texto"_s, reTexto);
    lwParametros = new QTreeWidget;
    lwParametros->setObjectName(u"lwParametros"_s);
    lwParametros->setHeaderLabels({u"Nombre"_s, u"Descripción"_s});
    lwParametros->setRootIsDecorated(false);
    lwParametros->setSelectionBehavior(QAbstractItemView::SelectRows);
    lwParametros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lwParametros->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    conTitulo(u"Parámetros"_s, lwParametros);
    editor->addWidget(spEditor);
    columna->addWidget(pnEditor, 1);

    AnadeBotonesAceptarCancelar(contenido, *columna, bAcepta, bCancela);
    setContenido(contenido);

    // Connected after the initial values are set, so no handler runs while the window is being
    // built. FormShow calls the handlers itself.
    connect(rbtnSMS, &QRadioButton::clicked, this, [this] { rgbViaClick(); });
    connect(rbtnEmail, &QRadioButton::clicked, this, [this] { rgbViaClick(); });
    connect(rgbTipo, &widgets::RadioGroup::itemIndexChanged, this, [this] { rgbTipoClick(); });
    connect(rgbReceptor, &widgets::RadioGroup::itemIndexChanged, this, [this] { rgbReceptorClick(); });
    connect(reTexto, &QTextEdit::textChanged, this, [this] { reTextoChange(); });
    connect(lwParametros, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { lwParametrosDblClick(item); });

    // The latest window built becomes the global one.
    fGrabaMensaje = this;
}

TfGrabaMensaje::~TfGrabaMensaje()
{
    // A newer window may have taken over the global pointer, and destroying an older one must not
    // clear it.
    if (fGrabaMensaje == this)
        fGrabaMensaje = nullptr;
}

void TfGrabaMensaje::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    for (QObject* c : std::initializer_list<QObject*>{rgbTipo, rbtnSMS, rbtnEmail, edMoviles, edEmails, edEmailRemit, edAsunto})
        setAyudaTeclado(c, rsgTeclasEdBase.text());
    setAyudaTeclado(chbReenviar, rsTeclasMarcar.text() + u", "_s + rsgTeclasEdBase.text());
    const QString aceptarCancelar = rsTeclaF12Aceptar.text() + u", "_s + rsTeclaEscCancelar.text();
    setAyudaTeclado(reTexto, aceptarCancelar);
    setAyudaTeclado(lwParametros, aceptarCancelar);
    setAyudaTeclado(bAcepta, rsTeclaIntroAceptar.text() + u", "_s + rsTeclaEscCancelar.text());
    setAyudaTeclado(bCancela, rsTeclaIntroEscCancelar.text() + u", "_s + rsTeclaF12Aceptar.text());
}

void TfGrabaMensaje::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    // This state is more than visual: done checks it again before sending, so acceptance by
    // another route is refused too.
    bAcepta->setEnabled(TienePerfil() && DerechoPerfil() == u"LE");
}

void TfGrabaMensaje::FormShow()
{
    TfFormBase::FormShow();
    // Everything from an earlier showing is dropped, so that neither the count nor another
    // shipment's contacts carry over.
    m_numMensajes = 0;
    m_movilesRem.clear();
    m_emailsRem.clear();
    m_movilesDes.clear();
    m_emailsDes.clear();
    // Whatever the type: the list of the shipment's creation to the sender.
    lwParametros->clear();
    // Each item is created with the tree as its parent, which adds it to the list and lets the
    // tree delete it.
    for (const TCodDes& p : ParamMensAERem())
        new QTreeWidgetItem(lwParametros, {p.Codigo, p.Descripcion});
    // The controls are set for the current type before the contacts are loaded, and
    // rgbReceptorClick comes last because it copies the loaded lists into the edits. With several
    // shipments, or none, nothing is loaded and both edits end up empty for the user to fill in.
    rgbViaClick();
    rgbTipoClick();
    if (m_enviosMensaje.size() == 1)
        CargaMovilesEmails(m_enviosMensaje.first());
    rgbReceptorClick();
}

// --- rules of the controls ---

void TfGrabaMensaje::rgbViaClick()
{
    // The chosen way enables its own address edit and disables the other one, whose text is kept
    // but not sent.
    const bool sms = rbtnSMS->isChecked();
    const bool email = rbtnEmail->isChecked();
    lbMoviles->setEnabled(sms);
    edMoviles->setEnabled(sms);
    lbEmails->setEnabled(email);
    edEmails->setEnabled(email);
    // The sender address and the subject are sent just for a General message by email, so an event
    // type disables them even when email is chosen.
    const bool remitente = email && rgbTipo->itemIndex() == General;
    for (QWidget* w : std::initializer_list<QWidget*>{lbEmailRemit, edEmailRemit, lbAsunto, edAsunto})
        w->setEnabled(remitente);
}

void TfGrabaMensaje::rgbTipoClick()
{
    // Needed here as well, because the sender and subject edits depend on the type.
    rgbViaClick();
    const int tipo = rgbTipo->itemIndex();
    if (tipo == EntregaEnvio)
        rgbReceptor->setItemIndex(0);
    else if (tipo == IncidenciaRechazado)
        rgbReceptor->setItemIndex(1);
    // A delivery message goes to the sender and a rejection to the recipient. The choice is fixed
    // above and locked here; the other types leave it open.
    rgbReceptor->setEnabled(tipo != EntregaEnvio && tipo != IncidenciaRechazado);
    const bool general = tipo == General;
    pnEditor->setVisible(general);
    if (general) {
        // The maximum has to be lifted before resizing. Coming from an event type it is still 362,
        // and the resize to 590 would be cut to that.
        setMinimumHeight(AlturaMinimaGeneral);
        setMaximumHeight(QWIDGETSIZE_MAX);
        resize(width(), AlturaGeneral);
    } else {
        // Equal minimum and maximum heights stop the user from stretching the window; the width
        // stays free.
        setMinimumHeight(AlturaEvento);
        setMaximumHeight(AlturaEvento);
        resize(width(), AlturaEvento);
    }
}

void TfGrabaMensaje::rgbReceptorClick()
{
    // Any index but 1 counts as the sender, the same rule EnviaMensajes uses for the receptor
    // letter. Switching replaces whatever was typed in the two edits with the loaded lists.
    const bool remitente = rgbReceptor->itemIndex() != 1;
    edMoviles->setText(remitente ? m_movilesRem : m_movilesDes);
    edEmails->setText(remitente ? m_emailsRem : m_emailsDes);
}

void TfGrabaMensaje::CargaMovilesEmails(const QString& codigo)
{
    remoting::DataParameterArray entrada;
    AnadeClave(entrada, codigo);
    // One call returns the contacts of both parties, so changing the recipient later needs no
    // further query.
    const remoting::DataParameterArray salida = EjecutaProcedimiento(u"PA_MOVILES_EMAILS_ENVIO"_s, entrada);
    m_movilesRem = ValorParametro(salida, u"vMovilesRem").toString();
    m_emailsRem = ValorParametro(salida, u"vEmailsRem").toString();
    m_movilesDes = ValorParametro(salida, u"vMovilesDes").toString();
    m_emailsDes = ValorParametro(salida, u"vEmailsDes").toString();
}

void TfGrabaMensaje::lwParametrosDblClick(QTreeWidgetItem* item)
{
    if (!item || !reTexto->isEnabled())
        return;
    // Inserts the parameter at the caret, replacing any selected text: a row named X becomes
    // "{X}". The insertion triggers reTextoChange, which colours it.
    reTexto->textCursor().insertText(u'{' + item->text(0) + u'}');
    reTexto->setFocus(Qt::OtherFocusReason);
}

// Recolours the whole text after each change: first everything returns to the normal format, then
// each "{name}" found in lwParametros turns red. A name in braces that is not in the list stays in
// the normal colour, which shows up a mistyped parameter.
void TfGrabaMensaje::reTextoChange()
{
    // Changing a format also emits textChanged, so without the blocker this method would call
    // itself again and again.
    const QSignalBlocker bloqueo(reTexto);
    const int caret = reTexto->textCursor().position();
    QTextCharFormat normal;
    normal.setForeground(palette().color(QPalette::Text));
    normal.setFont(QFont(u"Courier New"_s, 8));
    QTextCursor todo(reTexto->document());
    todo.select(QTextCursor::Document);
    todo.setCharFormat(normal);
    // The document's positions count a line break as one character, as the plain text does.
    const QString texto = reTexto->toPlainText();
    QTextCharFormat rojo = normal;
    rojo.setForeground(Qt::red);
    for (int i = 0; i < lwParametros->topLevelItemCount(); ++i) {
        const QString marca = u'{' + lwParametros->topLevelItem(i)->text(0) + u'}';
        // The search resumes after the mark just found: one of 3 characters at position 4
        // continues from 7. A result of -1 ends the loop.
        for (qsizetype p = texto.indexOf(marca); p >= 0; p = texto.indexOf(marca, p + marca.size())) {
            QTextCursor c(reTexto->document());
            c.setPosition(int(p));
            c.setPosition(int(p + marca.size()), QTextCursor::KeepAnchor);
            c.setCharFormat(rojo);
        }
    }
    QTextCursor cursor = reTexto->textCursor();
    // The caret goes back to where the user was typing, limited to the length of the text because
    // setPosition needs a position inside the document.
    cursor.setPosition(qMin(caret, int(texto.size())));
    reTexto->setTextCursor(cursor);
}

// --- sending ---

void TfGrabaMensaje::done(int result)
{
    if (result == QDialog::Accepted) {
        // With the accept button hidden or disabled the request is ignored and the window stays
        // open.
        if (!bAcepta->isVisible() || !bAcepta->isEnabled())
            return;
        // Sending comes before the base call, so the edits and options are read while the window
        // is still open.
        EjecutaComando([this] { EnviaMensajes(); });
    }
    TfFormBase::done(result);
}

void TfGrabaMensaje::EnviaMensajes()
{
    // The letter is worked out once and applies to all the shipments: "D" for the recipient, "R"
    // for the sender.
    const QString receptor = rgbReceptor->itemIndex() == 1 ? u"D"_s : u"R"_s;
    QStringList sinIncidencia;
    for (const QString& codigo : m_enviosMensaje) {
        if (rgbTipo->itemIndex() == General)
            GrabaMensajeGeneral(codigo, receptor);
        else if (!GrabaMensajeEvento(codigo, receptor))
            sinIncidencia.append(codigo);
    }
    // Shipments skipped for lack of an incident are gathered and reported in one message, instead
    // of interrupting the loop for each of them.
    if (!sinIncidencia.isEmpty())
        MuestraMensaje(rsgInformacion, formatMessage(rsEnviosSinIncidenciaMensaje, {sinIncidencia.join(u", "_s)}), MB_ICONINFORMATION, MB_OK);
    // Counts the insertions confirmed by the server, which can be fewer than the shipments chosen.
    MuestraMensaje(rsgInformacion, formatMessage(rsMensajesGenerados, {QString::number(m_numMensajes)}), MB_ICONINFORMATION, MB_OK);
}

// Records the free text for one shipment. The code travels whole in vCodEnvio, whereas the event
// procedures take it in three parts.
void TfGrabaMensaje::GrabaMensajeGeneral(const QString& codigo, const QString& receptor)
{
    const bool sms = rbtnSMS->isChecked();
    // The email fields carry their text for email and a default Variant for SMS, so text left in a
    // disabled edit is not sent. vMoviles follows the opposite rule.
    const auto siEmail = [sms](const QLineEdit* e) { return sms ? core::Variant() : core::Variant(e->text()); };
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"iId"_s, core::Variant::null());
    AnadeParametro(entrada, u"vTipo"_s, u"G"_s);
    AnadeParametro(entrada, u"vVia"_s, sms ? u"S"_s : u"E"_s);
    AnadeParametro(entrada, u"vMoviles"_s, sms ? core::Variant(edMoviles->text()) : core::Variant());
    AnadeParametro(entrada, u"vDirEmails"_s, siEmail(edEmails));
    AnadeParametro(entrada, u"vCodEnvio"_s, codigo);
    AnadeParametro(entrada, u"vTexto"_s, reTexto->toPlainText());
    AnadeParametro(entrada, u"vCodUsuAlta"_s, SesionActiva.CodUsuario);
    AnadeParametro(entrada, u"vCodAgeAlta"_s, SesionActiva.CodAgencia);
    AnadeParametro(entrada, u"vCodCliAlta"_s, SesionActiva.CodCliente);
    AnadeParametro(entrada, u"vCodCliDepAlta"_s, SesionActiva.CodDepartamento);
    AnadeParametro(entrada, u"vCodRepAlta"_s, core::Variant::null());
    AnadeParametro(entrada, u"bValidado"_s, false);
    AnadeParametro(entrada, u"vCodUsuValida"_s, core::Variant::null());
    AnadeParametro(entrada, u"vRecep"_s, receptor);
    AnadeParametro(entrada, u"vAsunto"_s, siEmail(edAsunto));
    AnadeParametro(entrada, u"vDirEmailRemit"_s, siEmail(edEmailRemit));
    AnadeParametro(entrada, u"bReenviar"_s, chbReenviar->isChecked());
    AnadeParametro(entrada, u"bInsert"_s, true);
    // There are three outcomes: an error code shows its text, bInsertado adds one to the total,
    // and neither of them changes nothing. An error does not stop the shipments that follow.
    const remoting::DataParameterArray salida = EjecutaProcedimiento(u"PA_GRABA_MENSAJE"_s, entrada);
    if (const int error = ValorParametro(salida, u"iCodError").toInt(); error != 0)
        MuestraMensaje(rsgError, TextoErrorMensaje(error), MB_ICONERROR, MB_OK);
    else if (ValorParametro(salida, u"bInsertado").toBool())
        ++m_numMensajes;
}

// Returns false in one case, when the type needs an incident and the shipment has none that fits.
// A server refusal still returns true, so the caller does not list that shipment as lacking an
// incident.
bool TfGrabaMensaje::GrabaMensajeEvento(const QString& codigo, const QString& receptor)
{
    const int tipo = rgbTipo->itemIndex();
    // Index 0 of procedimientosEvento is null, so General must not get this far.
    Q_ASSERT(tipo > General && tipo <= IncidenciaRechazado);
    std::optional<int> incidencia;
    const bool deIncidencia = tipo == GeneracionIncidencia || tipo == ResolucionIncidencia || tipo == IncidenciaRechazado;
    // The incident is looked up before any parameter is built, and nothing is recorded without it.
    // Types unrelated to incidents skip the lookup.
    if (deIncidencia && !(incidencia = IncidenciaEvento(codigo)))
        return false;
    const bool sms = rbtnSMS->isChecked();
    remoting::DataParameterArray entrada;
    AnadeClave(entrada, codigo);
    AnadeParametro(entrada, u"bForzarEnvio"_s, true);
    AnadeParametro(entrada, u"vVia"_s, sms ? u"S"_s : u"E"_s);
    AnadeParametro(entrada, u"vRecep"_s, receptor);
    AnadeParametro(entrada, u"vMoviles"_s, sms ? core::Variant(edMoviles->text()) : core::Variant());
    AnadeParametro(entrada, u"vDirEmails"_s, sms ? core::Variant() : core::Variant(edEmails->text()));
    AnadeParametro(entrada, u"bReenviar"_s, chbReenviar->isChecked());
    AnadeParametro(entrada, u"vCodUsuAlta"_s, SesionActiva.CodUsuario);
    // The branch code is sent for customer and department logins; for the rest it is an empty
    // string. GrabaMensajeGeneral sends it for every login.
    AnadeParametro(entrada, u"vCodAgeAlta"_s, esClienteODepartamento() ? SesionActiva.CodAgencia : QString());
    AnadeParametro(entrada, u"vCodRepAlta"_s, core::Variant::null());
    AnadeParametro(entrada, u"vCodCliAlta"_s, SesionActiva.CodCliente);
    AnadeParametro(entrada, u"vCodCliDepAlta"_s, SesionActiva.CodDepartamento);
    // The two kinds of event differ in their last parameter: the incident ones take its number,
    // which is present because of the early return above, and the others take bAltaManual.
    if (deIncidencia)
        AnadeParametro(entrada, u"iIdEnvInc"_s, *incidencia);
    else
        AnadeParametro(entrada, u"bAltaManual"_s, true);
    // The type index picks the procedure, so item 1 calls PA_GRABA_MENSAJE_AE and item 8 calls
    // PA_GRABA_MENSAJE_IRE.
    const remoting::DataParameterArray salida = EjecutaProcedimiento(QString::fromLatin1(procedimientosEvento[tipo]), entrada);
    if (!ValorParametro(salida, u"bMovilesValidos").toBool())
        MuestraMensaje(rsgError, rsMovilesNoValidos, MB_ICONERROR, MB_OK);
    else if (ValorParametro(salida, u"bInsertado").toBool())
        ++m_numMensajes;
    return true;
}

// Finds the incident an event message refers to. For a generated or resolved incident it is the
// one with the highest I_ID; for a rejection it is the first of the configured rejection type. No
// match gives nullopt.
std::optional<int> TfGrabaMensaje::IncidenciaEvento(const QString& codigo) const
{
    QString tipoRechazo;
    if (rgbTipo->itemIndex() == IncidenciaRechazado) {
        // Without a configured rejection type no incident can be recognised as one, so the search
        // ends here. For the other types tipoRechazo stays empty, and the loop below uses that to
        // choose its rule.
        tipoRechazo = datamodule::generalVariable(fcdmConsultas->tbConsVarGen, u"TipoInciRechaz"_s).toString();
        if (tipoRechazo.isEmpty())
            return std::nullopt;
    }
    // The shipment's own incidents, whichever shipment the shipment form shows.
    const MemTable& modelo = fcdmMantenimientos->tbEnvIncidencias;
    // A local table takes the fields and the fetcher of the shared one but has its own parameters
    // and rows, so the search does not move the shared table or reload it.
    MemTable incidencias;
    incidencias.setObjectName(u"tbIncidenciasMensaje"_s);
    incidencias.setLogicalName(modelo.logicalName());
    incidencias.setFields(modelo.fields());
    incidencias.setFetcher(modelo.fetcher());
    incidencias.setLogChanges(false);
    // The three key parameters are set before open, since they select the shipment whose incidents
    // are fetched.
    incidencias.setParam(u"V_COD_AGE_CARGO"_s, codigo.mid(0, 6));
    incidencias.setParam(u"V_COD_AGE_ORI"_s, codigo.mid(6, 6));
    incidencias.setParam(u"V_ALBARAN"_s, codigo.mid(12, 10));
    incidencias.open();
    std::optional<int> id;
    for (incidencias.first(); !incidencias.eof(); incidencias.next()) {
        const int fila = incidencias.value(u"I_ID"_s).toInt();
        if (tipoRechazo.isEmpty()) {
            // Keeps the highest number whatever the row order: 12, 40 and 31 give 40. The first
            // row simply sets the value.
            id = id ? qMax(*id, fila) : fila;
        } else if (incidencias.value(u"V_COD_TIPO_INC"_s).toString() == tipoRechazo) {
            // The first match in the table's order is taken, and later incidents of the same type
            // are not looked at.
            id = fila;
            break;
        }
    }
    return id;
}
