#include "shipments/form/AccionesEnvio.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/base/appStrs.h"
#include "framework/base/gorbStrs.h"
#include "framework/base/gorbSistema.h"
#include "framework/forms/AvisosEnvio.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/WindowRegistry.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/CamposEnvio.h"
#include "shipments/routines/CodigosEnvio.h"
#include "shipments/routines/ServiciosEnvio.h"
#include "shipments/form/TfEnvios.h"
#include "shipments/form/TfEnviosCalcVol.h"
#include "shipments/form/PaginaMensajes.h"

#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The copy buttons of the shipment tab: button, hint and the edit whose text they copy.
struct BotonCopia {
    const char* boton;
    const char* sugerencia;
    const char* edit;
};

const BotonCopia botonesCopia[] = {
    {"bCopiarRef", "Copiar referencia", "cdbeRef"},
    {"bCopiarRef2", "Copiar referencia 2", "cdbeRef2"},
    {"bCopiarRef3", "Copiar referencia 3", "cdbeRef3"},
    {"bCopiarTlfOri", "Copiar teléfono origen", "cdbeTlfOri"},
    {"bCopiarTlfDes", "Copiar teléfono destino", "cdbeTlfDes"},
    {"bCopiarNomDes", "Copiar destinatario", "bebdNomDes"},
    {"bCopiarDirEmalis", "Copiar email de destinatario", "cdbeDirEmails"},
};

void enfoca(QWidget* w)
{
    if (w && w->isVisible() && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
}

} // namespace

AccionesEnvio::AccionesEnvio(TfEnvios& form) : QObject(&form), m_form(form) {}

QPushButton* AccionesEnvio::boton(const QString& nombre, const QString& texto, QWidget* padre, const std::function<void(QPushButton*)>& coloca)
{
    if (auto* existente = m_form.findChild<QPushButton*>(nombre))
        return existente;
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    if (coloca)
        coloca(b);
    return b;
}

void AccionesEnvio::Conecta()
{
    ComandosFormulario& comandos = m_form.Comandos();

    // The search is a window of the master data, which may not be there.
    comandos.registra(m_form.bBuscarEnvio, [this] { bBuscarEnvioClick(); });
    comandos.abreVentana(m_form.bBuscarEnvio->objectName(), u"TfConsEnvios"_s);
    comandos.reemplaza(m_form.bAvisosRem->objectName(), [this] { bAvisosRemClick(); });
    comandos.reemplaza(m_form.bAvisosDes->objectName(), [this] { bAvisosDesClick(); });

    if (QWidget* datos = m_form.pnDatosEnvPos) {
        QPushButton* volumen = boton(u"bCalculaVol"_s, u"Calcular volúmen"_s, datos, [datos](QPushButton* b) {
            if (auto* rejilla = qobject_cast<QGridLayout*>(datos->layout()))
                rejilla->addWidget(b, rejilla->rowCount(), 0, 1, 2);
        });
        comandos.registra(volumen, [this] { bCalculaVolClick(); });
    }

    for (const BotonCopia& c : botonesCopia)
        botonCopia(QString::fromLatin1(c.boton), QString::fromUtf8(c.sugerencia), QString::fromLatin1(c.edit));

    pumEnvios = new QMenu(&m_form);
    pumEnvios->setObjectName(u"pumEnvios"_s);
    QAction* albaran = pumEnvios->addAction(u"Copiar albarán"_s);
    albaran->setObjectName(u"acCopiaAlbaran"_s);
    connect(albaran, &QAction::triggered, this, [this] { acCopiaAlbaranExecute(); });
    QAction* envio = pumEnvios->addAction(u"Copiar envío"_s);
    envio->setObjectName(u"acCopiaEnvio"_s);
    connect(envio, &QAction::triggered, this, [this] { acCopiaEnvioExecute(); });
    for (QLineEdit* clave : std::initializer_list<QLineEdit*>{m_form.meCodAgeCargo, m_form.meCodAgeOri, m_form.meAlbaran}) {
        clave->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(clave, &QWidget::customContextMenuRequested, this,
                [this, clave](const QPoint& punto) { pumEnvios->popup(clave->mapToGlobal(punto)); });
    }
}

// --- copies ---

void AccionesEnvio::botonCopia(const QString& nombre, const QString& sugerencia, const QString& edit)
{
    QWidget* pagina = m_form.Pestana(u"tsEnvio"_s);
    auto* editor = m_form.findChild<QWidget*>(edit);
    if (!editor || !pagina)
        return;
    QPushButton* b = boton(nombre, QString(), pagina, {});
    b->setToolTip(sugerencia);
    b->setFocusPolicy(Qt::NoFocus);
    b->setProperty("editCopiado", edit);
    b->raise();
    m_form.Comandos().registra(b, [this, edit] { copia(edit); });
    // The edit's place changes with its own and its panels' geometry.
    for (QWidget* w = editor; w && w != pagina; w = w->parentWidget())
        w->installEventFilter(this);
    dejaSitioCopia(*editor);
    colocaCopia(b);
}

// The button lies beside its edit, over the start of the grid cell that follows: a caption there
// starts after the button, and its column is as wide as the whole caption and the button.
void AccionesEnvio::dejaSitioCopia(QWidget& editor)
{
    auto* rejilla = editor.parentWidget() ? qobject_cast<QGridLayout*>(editor.parentWidget()->layout()) : nullptr;
    const int i = rejilla ? rejilla->indexOf(&editor) : -1;
    if (i < 0)
        return;
    int fila = 0, col = 0, filas = 0, cols = 0;
    rejilla->getItemPosition(i, &fila, &col, &filas, &cols);
    QLayoutItem* siguiente = rejilla->itemAtPosition(fila, col + cols);
    if (auto* etiqueta = siguiente ? qobject_cast<QLabel*>(siguiente->widget()) : nullptr) {
        const int boton = qMax(editor.sizeHint().height() - 2, 10);
        etiqueta->setIndent(boton + 2 - qMax(rejilla->horizontalSpacing(), 0) + etiqueta->fontMetrics().horizontalAdvance(u'x') / 2);
    }
}

void AccionesEnvio::colocaCopia(QPushButton* boton)
{
    QWidget* pagina = boton->parentWidget();
    auto* editor = m_form.findChild<QWidget*>(boton->property("editCopiado").toString());
    if (!editor)
        return;
    const QPoint esquina = editor->mapTo(pagina, QPoint(editor->width() + 1, 1));
    const int alto = qMax(editor->height() - 2, 10);
    boton->setGeometry(esquina.x(), esquina.y(), alto, alto);
}

bool AccionesEnvio::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        for (const BotonCopia& c : botonesCopia)
            if (auto* b = m_form.findChild<QPushButton*>(QString::fromLatin1(c.boton)))
                colocaCopia(b);
    return QObject::eventFilter(watched, event);
}

void AccionesEnvio::copia(const QString& edit)
{
    if (auto* editor = m_form.findChild<QLineEdit*>(edit))
        QGuiApplication::clipboard()->setText(editor->text());
}

void AccionesEnvio::CopiaNombreDestinatario()
{
    copia(u"bebdNomDes"_s);
}

void AccionesEnvio::acCopiaAlbaranExecute()
{
    QGuiApplication::clipboard()->setText(m_form.meAlbaran->text());
}

void AccionesEnvio::acCopiaEnvioExecute()
{
    // A selection in the delivery note would be copied alone.
    m_form.meAlbaran->setCursorPosition(int(m_form.meAlbaran->text().size()));
    CopiaCodigoEnvio(*m_form.meCodAgeCargo, *m_form.meCodAgeOri, *m_form.meAlbaran);
}

// --- buttons ---

void AccionesEnvio::bBuscarEnvioClick()
{
    m_form.lbAlbaran->hide();
    m_form.medbAlbaran->hide();
    m_form.bBuscarEnvio->setFocus(Qt::OtherFocusReason);
    if (SesionActiva.TipoLogin < LoginKind::Other) {
        WindowRegistry::Opening apertura;
        apertura.windowClass = u"TfConsEnvios"_s;
        apertura.kind = OpeningKind::ModalFreed;
        apertura.nomMenu = m_form.NomMenu();
        apertura.captionMenu = m_form.CaptionMenu();
        if (WindowRegistry::global().open(apertura) == QDialog::Accepted) {
            const MemTable& elegido = fcdmConsultas->tbConsEnvios;
            if (elegido.isActive() && !elegido.isEmpty())
                m_form.MuestraEnvio({elegido.value(u"V_COD_AGE_CARGO"_s).toString(), elegido.value(u"V_COD_AGE_ORI"_s).toString(),
                                     elegido.value(u"V_ALBARAN"_s).toString()},
                                    false);
        }
    }
    MuestraAgenciasEnvio();
}

void AccionesEnvio::MuestraAgenciasEnvio()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    const bool cargado = envios.isActive() && !envios.isEmpty();
    const auto campo = [&](const QString& nombre) { return cargado ? envios.value(nombre).toString() : QString(); };
    m_form.Mensajes().HabilitaGeneraMensaje();
    m_form.Campos().HintAgenciaDestino(campo(u"V_COD_AGE_DES"_s));
    m_form.Campos().HintAgenciaCargo(campo(u"V_COD_AGE_CARGO"_s));
    m_form.Campos().HintAgenciaOrigen(campo(u"V_COD_AGE_ORI"_s));
}

void AccionesEnvio::bAvisosRemClick()
{
    m_form.Avisos().AbreAvisosRemitente();
    enfoca(m_form.findChild<QWidget*>(u"bebdNomOri"_s));
}

void AccionesEnvio::bAvisosDesClick()
{
    m_form.Avisos().AbreAvisosDestinatario();
    enfoca(m_form.findChild<QWidget*>(m_form.DestinosMultiples() ? u"bebdNomDesDestinos"_s : u"bebdNomDes"_s));
}

void AccionesEnvio::bCalculaVolClick()
{
    const std::unique_ptr<TfEnviosCalcVol> ventana(TfFormBase::Nuevo<TfEnviosCalcVol>(&m_form));
    const bool aceptado = ventana->exec() == QDialog::Accepted;
    enfoca(m_form.findChild<QWidget*>(aceptado ? u"cdbeDoc"_s : u"cedbAltoOri"_s));
}

// --- associated services and parcels ---

void AccionesEnvio::OfreceServicioAsociado(int tipo)
{
    if (!AceptaServicioAsociado(tipo))
        return;
    m_form.setModoApertura(ServicioAsociado(tipo)->Modo);
    m_form.pcGeneral->setCurrentWidget(m_form.Pestana(u"tsEnvio"_s));
    m_form.Comandos().pulsa(u"tbtnNuevoEnvio"_s);
}

void AccionesEnvio::ConsolidaBultosEnvio()
{
    const MemTable& envio = fcdmMantenimientos->tbEnvios;
    MemTable& bultos = fcdmMantenimientos->tbEnvBultosConsolidar;
    const QStringList clave{u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s};
    // A row given the key may move in the table's order: walk again until none lacks it.
    const auto sinClave = [&] {
        for (bultos.first(); !bultos.eof(); bultos.next())
            for (const QString& campo : clave)
                if (bultos.value(campo) != envio.value(campo))
                    return true;
        return false;
    };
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
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    const TClaveEnvio clave{envios.value(u"V_COD_AGE_CARGO"_s).toString(), envios.value(u"V_COD_AGE_ORI"_s).toString(),
                            envios.value(u"V_ALBARAN"_s).toString()};
    const bool asociadoRet = !envios.value(u"V_ASOCIADO_RET"_s).toString().isEmpty();
    if (const std::optional<TClaveEnvio> asociado = m_form.Cargas().BuscaEnvioAsociado(clave, asociadoRet))
        m_form.MuestraEnvio(*asociado, false);
    m_form.pcGeneral->setCurrentWidget(m_form.Pestana(u"tsEnvio"_s));
    if (m_form.meCodAgeCargo->isEnabled())
        m_form.meCodAgeCargo->setFocus();
}
