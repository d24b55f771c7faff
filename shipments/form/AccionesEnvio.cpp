/*
 * Makes the small buttons and the copy menu of the shipment form and carries out what they start.
 * Conecta binds the handlers, so the pages, the header's controls and the form's commands must
 * exist before it runs. The handlers read the shown shipment from m_pagina.modelo and leave the
 * loading of another one to the callbacks in m_propio. The copy buttons float over the shipment
 * page outside its layouts: m_copias pairs each with its edit, and eventFilter keeps place and
 * visibility in step.
 */
#include "shipments/form/AccionesEnvio.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/appStrs.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/AvisosRegistro.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "framework/forms/TfFormBase.h"
#include "shipments/routines/CargasEnvio.h"
#include "shipments/routines/CodigosEnvio.h"
#include "shipments/routines/ServiciosEnvio.h"
#include "shipments/form/CabeceraEnvio.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaDatosEnvio.h"
#include "shipments/form/PaginaEnvio.h"
#include "shipments/form/PaginaMensajes.h"
#include "shipments/form/TfEnviosCalcVol.h"

#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <memory>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The copy buttons of the shipment tab: button, hint and the edit whose text they copy.
struct BotonCopia {
    const char* boton;
    const char* sugerencia;
    // Has to be a plain function pointer, so the lambdas of the table capture nothing and receive
    // the page. It may answer null, and botonCopia then makes no button for that row.
    QLineEdit* (*edit)(const envios::PaginaEnvio&);
};

// A lambda converts to the edit pointer only when it returns exactly QLineEdit*, so one that
// answers a member of a derived type must spell out its return type. The hints hold accented
// letters and are read as UTF-8; the names are plain ASCII.
const BotonCopia botonesCopia[] = {
    {"bCopiarRef", "Copiar referencia", [](const envios::PaginaEnvio& p) { return p.Datos().cdbeRef(); }},
    {"bCopiarTlfOri", "Copiar teléfono origen", [](const envios::PaginaEnvio& p) { return p.Bloques().bloqueOri.telefono; }},
    {"bCopiarTlfDes", "Copiar teléfono destino", [](const envios::PaginaEnvio& p) { return p.Bloques().bloqueDes.telefono; }},
    {"bCopiarNomDes", "Copiar destinatario", [](const envios::PaginaEnvio& p) -> QLineEdit* { return p.Bloques().bloqueDes.nombre; }},
    {"bCopiarDirEmalis", "Copiar email de destinatario", [](const envios::PaginaEnvio& p) { return p.Bloques().emails; }},
};

// Moves the focus only to a control that can take it now. Qt remembers setFocus on a hidden widget
// and would give it the focus later, when the widget appears.
void enfoca(QWidget* w)
{
    if (w && w->isVisible() && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
}

} // namespace

// The window becomes the QObject parent. The pages, notices, lookup and header are held by
// reference, so they must outlive this object; only the callbacks are taken over.
AccionesEnvio::AccionesEnvio(ContextoPagina<EnvioMostrado>& pagina, envios::PaginaEnvio& envio, envios::PaginaMensajes& mensajes,
                             AvisosRegistro& avisos, CargasEnvio& cargas, CabeceraEnvio& cabecera, Contexto propio)
    : QObject(&pagina.ventana), m_pagina(pagina), m_envio(envio), m_mensajes(mensajes), m_avisos(avisos), m_cargas(cargas),
      m_cabecera(cabecera), m_propio(std::move(propio))
{
}

void AccionesEnvio::Conecta()
{
    ComandosFormulario& comandos = *m_pagina.comandos;

    // The search is a window of the master data, which may not be there.
    comandos.registra(m_cabecera.bBuscarEnvio, [this] { bBuscarEnvioClick(); });
    comandos.abreVentana(m_cabecera.bBuscarEnvio->objectName(), u"TfConsEnvios"_s);
    comandos.reemplaza(m_envio.BotonAvisosBloque(true)->objectName(), [this] { bAvisosRemClick(); });
    comandos.reemplaza(m_envio.BotonAvisosBloque(false)->objectName(), [this] { bAvisosDesClick(); });

    if (QWidget* datos = m_envio.Datos().pnEnvioDatosPos()) {
        auto* volumen = new QPushButton(u"Calcular volúmen"_s, datos);
        volumen->setObjectName(u"bCalculaVol"_s);
        // rowCount() is read before the button goes in, so it names a new row under the existing
        // ones: a grid with rows 0 to 4 gets it in row 5, one row high and two columns wide.
        if (auto* rejilla = qobject_cast<QGridLayout*>(datos->layout()))
            rejilla->addWidget(volumen, rejilla->rowCount(), 0, 1, 2);
        comandos.registra(volumen, [this] { bCalculaVolClick(); });
    }

    for (const BotonCopia& c : botonesCopia)
        botonCopia(QString::fromLatin1(c.boton), QString::fromUtf8(c.sugerencia), c.edit(m_envio));

    pumEnvios = new QMenu(&m_pagina.ventana);
    pumEnvios->setObjectName(u"pumEnvios"_s);
    QAction* albaran = pumEnvios->addAction(u"Copiar albarán"_s);
    albaran->setObjectName(u"acCopiaAlbaran"_s);
    connect(albaran, &QAction::triggered, this, [this] { acCopiaAlbaranExecute(); });
    QAction* envio = pumEnvios->addAction(u"Copiar envío"_s);
    envio->setObjectName(u"acCopiaEnvio"_s);
    connect(envio, &QAction::triggered, this, [this] { acCopiaEnvioExecute(); });
    // The custom policy takes the place of the line edit's own cut and paste menu on the three key
    // edits. The signal gives the point in the edit's coordinates, hence the mapping to the screen
    // before the menu pops up.
    for (QLineEdit* clave : {m_cabecera.meCodAgeCargo, m_cabecera.meCodAgeOri, m_cabecera.meAlbaran}) {
        clave->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(clave, &QWidget::customContextMenuRequested, this,
                [this, clave](const QPoint& punto) { pumEnvios->popup(clave->mapToGlobal(punto)); });
    }
}

// --- copies ---

void AccionesEnvio::botonCopia(const QString& nombre, const QString& sugerencia, QLineEdit* editor)
{
    if (!editor)
        return;
    // The page, not the edit's panel, is the parent: the button can then lie over neighbouring
    // cells and panels without being clipped, and no layout moves it.
    QWidget* pagina = &m_envio;
    auto* b = new QPushButton(pagina);
    b->setObjectName(nombre);
    b->setToolTip(sugerencia);
    // A click leaves the focus in the edit the user is working in, and the button stays out of the
    // tab order.
    b->setFocusPolicy(Qt::NoFocus);
    b->raise();
    m_pagina.comandos->registra(b, [editor] { copia(editor); });
    m_copias.append({b, editor});
    // The edit's place changes with its own and its panels' geometry.
    for (QWidget* w = editor; w && w != pagina; w = w->parentWidget())
        w->installEventFilter(this);
    dejaSitioCopia(*editor);
    colocaCopia(*b, *editor);
    // isVisibleTo asks whether the edit would show if the page did. isVisible would answer false
    // while the form or this tab is not yet on screen, and the button would start hidden.
    b->setVisible(editor->isVisibleTo(pagina));
}

// The button lies beside its edit, over the start of the grid cell that follows: a caption there
// starts after the button, and its column is as wide as the whole caption and the button.
void AccionesEnvio::dejaSitioCopia(QWidget& editor)
{
    // An edit without a parent, or whose parent has no grid layout, leaves i at -1 and no caption
    // is touched.
    auto* rejilla = editor.parentWidget() ? qobject_cast<QGridLayout*>(editor.parentWidget()->layout()) : nullptr;
    const int i = rejilla ? rejilla->indexOf(&editor) : -1;
    if (i < 0)
        return;
    int fila = 0, col = 0, filas = 0, cols = 0;
    rejilla->getItemPosition(i, &fila, &col, &filas, &cols);
    // The cell after the edit starts where its span ends: an edit in column 1 that spans 2 columns
    // is followed by column 3. Only a label there is indented.
    QLayoutItem* siguiente = rejilla->itemAtPosition(fila, col + cols);
    if (auto* etiqueta = siguiente ? qobject_cast<QLabel*>(siguiente->widget()) : nullptr) {
        // The edit may not be laid out yet, so its size hint stands in for its height. The formula
        // must match the one in colocaCopia, or caption and button overlap.
        const int boton = qMax(editor.sizeHint().height() - 2, 10);
        // With a hint height of 24 the button is 22 wide. It starts 1 pixel after the edit, and at
        // a spacing of 6 it covers the caption's first 17 pixels; the indent of 22 + 2 - 6 = 18
        // clears it, plus half an x of air. A negative spacing counts as 0.
        etiqueta->setIndent(boton + 2 - qMax(rejilla->horizontalSpacing(), 0) + etiqueta->fontMetrics().horizontalAdvance(u'x') / 2);
    }
}

void AccionesEnvio::colocaCopia(QPushButton& boton, const QWidget& editor)
{
    // mapTo needs the button's parent to be an ancestor of the edit. An edit of 100 by 24 at (50,
    // 30) on the page gets a 22 by 22 button at (151, 31).
    const QPoint esquina = editor.mapTo(boton.parentWidget(), QPoint(editor.width() + 1, 1));
    const int alto = qMax(editor.height() - 2, 10);
    boton.setGeometry(esquina.x(), esquina.y(), alto, alto);
}

bool AccionesEnvio::eventFilter(QObject* watched, QEvent* event)
{
    // A panel that moves carries its edits along without an event of their own, so every pair is
    // placed again whichever widget reported. The buttons themselves are not watched, so placing
    // them does not come back here.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        for (const auto& [boton, editor] : std::as_const(m_copias))
            colocaCopia(*boton, *editor);
    // A button over the page shows only while its edit does (an extra destination hides the
    // destination's edits).
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        for (const auto& [boton, editor] : std::as_const(m_copias))
            boton->setVisible(editor->isVisibleTo(&m_envio));
    // The event is only observed: the base answers false and the watched widget still handles it.
    return QObject::eventFilter(watched, event);
}

void AccionesEnvio::copia(const QLineEdit* editor)
{
    // A null edit leaves the clipboard alone, but an empty one replaces its content with an empty
    // text.
    if (editor)
        QGuiApplication::clipboard()->setText(editor->text());
}

void AccionesEnvio::CopiaNombreDestinatario()
{
    copia(m_envio.Bloques().bloqueDes.nombre);
}

void AccionesEnvio::acCopiaAlbaranExecute()
{
    QGuiApplication::clipboard()->setText(m_cabecera.meAlbaran->text());
}

void AccionesEnvio::acCopiaEnvioExecute()
{
    // A selection in the delivery note would be copied alone.
    m_cabecera.meAlbaran->setCursorPosition(int(m_cabecera.meAlbaran->text().size()));
    CopiaCodigoEnvio(*m_cabecera.meCodAgeCargo, *m_cabecera.meCodAgeOri, *m_cabecera.meAlbaran);
}

// --- buttons ---

void AccionesEnvio::bBuscarEnvioClick()
{
    m_cabecera.lbAlbaran->hide();
    m_cabecera.medbAlbaran->hide();
    m_cabecera.bBuscarEnvio->setFocus(Qt::OtherFocusReason);
    // The comparison relies on the order of LoginKind: only kinds declared before Other get the
    // search window. The other kinds still have the delivery note controls hidden above and the
    // hints refreshed below.
    if (SesionActiva.TipoLogin < LoginKind::Other) {
        RegistroVentanas::Apertura apertura;
        apertura.clase = u"TfConsEnvios"_s;
        apertura.tipo = TipoApertura::ModalLiberada;
        apertura.nomMenu = m_pagina.ventana.NomMenu();
        apertura.captionMenu = m_pagina.ventana.CaptionMenu();
        if (RegistroVentanas::global().abre(apertura) == QDialog::Accepted) {
            // The choice comes back through the current row of the shared tbConsEnvios, not
            // through the window. An accepted search over a closed or empty table shows nothing.
            const MemTable& elegido = m_pagina.modelo.Consultas().tbConsEnvios;
            if (elegido.isActive() && !elegido.isEmpty())
                m_propio.muestraEnvio({elegido.value(u"V_COD_AGE_CARGO"_s).toString(), elegido.value(u"V_COD_AGE_ORI"_s).toString(),
                                       elegido.value(u"V_ALBARAN"_s).toString()});
        }
    }
    // Runs after a cancelled search too, so hints and message button match whatever shipment is
    // shown by now.
    MuestraAgenciasEnvio();
}

void AccionesEnvio::MuestraAgenciasEnvio()
{
    const EnvioMostrado& envio = m_pagina.modelo;
    m_mensajes.HabilitaGeneraMensaje();
    // Destination first, then charge and origin, unlike the key's order. All three are strings, so
    // a swap would still compile.
    m_propio.hintsAgencias(envio.Valor(u"V_COD_AGE_DES"_s), envio.Valor(u"V_COD_AGE_CARGO"_s), envio.Valor(u"V_COD_AGE_ORI"_s));
}

void AccionesEnvio::bAvisosRemClick()
{
    m_avisos.AbreAvisosRemitente();
    enfoca(m_envio.Bloques().bloqueOri.nombre);
}

void AccionesEnvio::bAvisosDesClick()
{
    m_avisos.AbreAvisosDestinatario();
    const BloquesEnvio& bloques = m_envio.Bloques();
    // With several destinations the single destination's edits are hidden and enfoca would do
    // nothing, so the extra destination's name takes the focus.
    enfoca(m_pagina.modelo.DestinosMultiples() ? bloques.bloqueDestinos.nombre : bloques.bloqueDes.nombre);
}

void AccionesEnvio::bCalculaVolClick()
{
    // Owned here as well as parented to the form: it is destroyed on return instead of piling up
    // until the form closes.
    const std::unique_ptr<TfEnviosCalcVol> ventana(TfFormBase::Nuevo<TfEnviosCalcVol>(&m_pagina.ventana));
    // After a cancel the focus stays: the form shows no origin height (cedbAltoOri) to go back to.
    if (ventana->exec() == QDialog::Accepted)
        enfoca(m_envio.Datos().cdbeDoc());
}

// --- associated services and parcels ---

void AccionesEnvio::OfreceServicioAsociado(int tipo)
{
    if (!AceptaServicioAsociado(tipo))
        return;
    // ServicioAsociado is dereferenced only after the question above was accepted, which rules out
    // an unknown kind. The mode must be in place before the new shipment starts, and the tab must
    // be current because a command runs only while its button is visible.
    m_pagina.modelo.setModoApertura(ServicioAsociado(tipo)->Modo);
    m_envio.Paginas()->setCurrentWidget(&m_envio);
    m_pagina.comandos->pulsa(QString::fromUtf16(envios::PaginaEnvio::Nuevo));
}

void AccionesEnvio::ConsolidaBultosEnvio()
{
    const MemTable& envio = m_pagina.modelo.Mantenimientos().tbEnvios;
    MemTable& bultos = m_pagina.modelo.Mantenimientos().tbEnvBultosConsolidar;
    const QStringList clave{u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s};
    // A row given the key may move in the table's order: walk again until none lacks it.
    const auto sinClave = [&] {
        for (bultos.first(); !bultos.eof(); bultos.next())
            for (const QString& campo : clave)
                if (bultos.value(campo) != envio.value(campo))
                    return true;
        return false;
    };
    // sinClave leaves the cursor on the row it found, and that row is the one edited. Three
    // parcels without the key take three edits and a fourth walk that finds none; an empty table
    // takes no edit at all.
    while (sinClave()) {
        bultos.edit();
        for (const QString& campo : clave)
            bultos.setValue(campo, envio.value(campo));
        bultos.post();
    }
    GrabaTabla(bultos);
}

void AccionesEnvio::MuestraEnvioAsociado()
{
    MuestraMensaje(rsgInformacion, u"Ya existe un envío asociado a este envío, se mostrará a continuación."_s, MB_ICONINFORMATION, MB_OK);
    const MemTable& envios = m_pagina.modelo.Mantenimientos().tbEnvios;
    const TClaveEnvio clave{envios.value(u"V_COD_AGE_CARGO"_s).toString(), envios.value(u"V_COD_AGE_ORI"_s).toString(),
                            envios.value(u"V_ALBARAN"_s).toString()};
    // Whether V_ASOCIADO_RET has a value decides how the associated shipment is looked up. It is
    // read, like the key, before muestraEnvio can replace the row.
    const bool asociadoRet = !envios.value(u"V_ASOCIADO_RET"_s).toString().isEmpty();
    // When no associated shipment is found the form keeps the present one, but still goes to the
    // shipment tab.
    if (const std::optional<TClaveEnvio> asociado = m_cargas.BuscaEnvioAsociado(clave, asociadoRet))
        m_propio.muestraEnvio(*asociado);
    m_envio.Paginas()->setCurrentWidget(&m_envio);
    if (m_cabecera.meCodAgeCargo->isEnabled())
        m_cabecera.meCodAgeCargo->setFocus();
}
