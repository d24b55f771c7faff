/*
 * Connects the address editors of a pickup form to the shared DireccionesFormulario blocks and
 * shows the origin's round-trip kilometres. Construction adds the missing edits and buttons and
 * creates the row's data source, but no blocks yet. AsignaTablas later gives that source its table
 * and builds the blocks over the current tables, building them again only when a table has
 * changed. PasoMostrar then arms them, and the destructor restores the filter remembered there.
 * The distance is worked out from the pickup's table whenever a pickup is loaded or closed.
 */
#include "pickups/form/DireccionesRecogida.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/gorbFormatos.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/TStructCliDirHab.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/appDirecciones.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/TextEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

#include <utility>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using Bloque = DireccionesFormulario::Bloque;

namespace recogidas {

namespace {

bool conFila(const MemTable* t)
{
    return t && t->isActive() && !t->isEmpty();
}

// A closed or empty table and a missing field all give an empty string, so callers need no checks
// of their own.
QString texto(const MemTable* t, const QString& campo)
{
    return conFila(t) && t->hasField(campo) ? t->value(campo).toString() : QString();
}


} // namespace

DireccionesRecogida::DireccionesRecogida(Contexto contexto, QObject* padre) : QObject(padre), m_ctx(std::move(contexto))
{
    // Must come before the connections: CalculaKmsOrigen writes to m_kms without testing it, and
    // construye creates that edit.
    construye();
    connect(&m_ctx.recogida, &RecogidaMostrada::cargado, this, [this] { CalculaKmsOrigen(); });
    // After closing, a table without a row brings the box back to "0", so the kilometres of the
    // last pickup do not linger.
    connect(&m_ctx.recogida, &RecogidaMostrada::cerrado, this, [this] { CalculaKmsOrigen(); });
}

DireccionesRecogida::~DireccionesRecogida()
{
    // The blocks are absent if AsignaTablas never ran, and the QPointer also turns null if they
    // were destroyed elsewhere.
    if (m_bloques) {
        m_bloques->RestauraFiltroDirHab();
        m_bloques->ConservaDesplegables(m_ctx.formulario, VentanaPrincipal());
    }
}

// The row's fields carry no side suffix (V_CP), unlike the pickup's own (V_CP_ORI). The remaining
// fields of the row are in DestinosRecogida::EnlacesFila.
const QList<std::pair<QString, QString>>& DireccionesRecogida::CamposFila()
{
    static const QList<std::pair<QString, QString>> campos{
        {u"bebdNomDesDestinos"_s, u"V_NOM"_s},      {u"cdbeTlfDesDestinos"_s, u"V_TLF"_s}, {u"bebdCPDesDestinos"_s, u"V_CP"_s},
        {u"bebdPobDesDestinos"_s, u"V_POB"_s},      {u"cdbeTipoViaDesDestinos"_s, u"V_TIPO_VIA"_s},
        {u"bebdDirDesDestinos"_s, u"V_DIR"_s},      {u"cdbeNumDesDestinos"_s, u"V_NUM"_s}, {u"cdbePisoDesDestinos"_s, u"V_PISO"_s}};
    return campos;
}

// The hidden town codes, the origin's distance, the lookups' buttons and the destinations row's
// bindings.
void DireccionesRecogida::construye()
{
    const Controles& c = m_ctx.controles;
    // The added edits are for display or for holding a code: read-only and outside the tab order,
    // so only code changes them.
    const auto anade = [](QWidget* padre, const QString& nombre, bool visible) {
        auto* e = new widgets::TextEdit(padre);
        e->setObjectName(nombre);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        if (!visible)
            e->hide();
        return e;
    };
    m_poblaciones[0] = anade(c.origen.panel, u"edCodPobOri"_s, false);
    m_poblaciones[1] = anade(c.destino.panel, u"edCodPobDes"_s, false);
    m_poblaciones[2] = anade(c.destinos.panel, u"edCodPobDesDestinos"_s, false);
    QWidget* origen = c.origen.panel;
    widgets::TextEdit* kms = anade(origen, QString::fromUtf16(KmsOrigen), true);
    m_kms = kms;
    kms->setText(u"0"_s);
    if (auto* rejilla = origen ? qobject_cast<QGridLayout*>(origen->layout()) : nullptr) {
        // Beside the origin branch, in the columns of the rows' second captions.
        int fila = 0, columna = 0, filas = 0, columnas = 0;
        // If the branch name is missing or not in this grid, the position stays at its initial
        // zeros and the caption and box go into row 0.
        if (QWidget* agencia = c.origen.nombreAgencia)
            rejilla->getItemPosition(rejilla->indexOf(agencia), &fila, &columna, &filas, &columnas);
        auto* etiqueta = new QLabel(u"Kms."_s, origen);
        etiqueta->setObjectName(u"lbKmsCanOri"_s);
        rejilla->addWidget(etiqueta, fila, 3);
        rejilla->addWidget(kms, fila, 4);
    }
    for (const Lado* l : {&c.origen, &c.destino, &c.destinos}) {
        // Buttons are added only to an edit that has none, so those already on the form are not
        // doubled. Usual addresses get index 0 and saving index 1.
        if (widgets::ButtonEdit* nombre = l->nombre; nombre && nombre->buttons().isEmpty()) {
            nombre->addButton(QIcon(), u"Direcciones habituales"_s);
            nombre->addButton(QIcon(), u"Grabar dirección habitual"_s);
        }
        if (widgets::ButtonEdit* poblacion = l->poblacion; poblacion && poblacion->buttons().isEmpty())
            poblacion->addButton(QIcon(), u"Buscar población"_s);
    }
    // Owned by this object and without a table until AsignaTablas; the editors can be bound before
    // that.
    m_destinos = new widgets::DataSource(this);
    m_destinos->setObjectName(u"dsRecDestinos"_s);
    for (const auto& [editor, campo] : c.enlacesFila)
        if (editor)
            m_destinos->bind(editor, campo);
}

// Copies the current table pointers into the blocks' context, so m_tablaRecogidas and
// m_tablaDestinos must be set before the call.
DireccionesFormulario::Contexto DireccionesRecogida::contexto()
{
    const auto lado = [](const Lado& l, QLineEdit* poblacion, MemTable* tabla, const QString& sufijo) {
        return DireccionesFormulario::Lado{l.cp, l.poblacion, l.nombre, l.direccion, l.numero, poblacion, l.agencia, l.nombreAgencia,
                                           l.pais, tabla, sufijo, {}};
    };
    const Controles& controles = m_ctx.controles;
    DireccionesFormulario::Contexto c;
    c.ventana = &m_ctx.formulario;
    // Sender and recipient share the pickup's table and differ by suffix, as in V_CP_ORI for the
    // sender's postcode. The destinations row has a table of its own and needs no suffix.
    c.lados = {lado(controles.origen, m_poblaciones[0], m_tablaRecogidas, u"_ORI"_s),
               lado(controles.destino, m_poblaciones[1], m_tablaRecogidas, u"_DES"_s),
               lado(controles.destinos, m_poblaciones[2], m_tablaDestinos, {})};
    c.principal = m_tablaRecogidas;
    c.cliente = controles.cliente;
    c.agenciaCargo = controles.agenciaCargo;
    c.kilometros = m_kms;
    // The origin's branch always follows its address: there is no kept origin to protect.
    c.insertando = [] { return true; };
    c.destinoConservado = [] { return false; };
    // This form has nothing to do for customs payments, nor for the document rule below, so both
    // callbacks are empty.
    c.pagosAduana = [] {};
    c.avisosDirHab = [this](bool remitente) {
        if (m_ctx.cargaAvisosDireccion)
            m_ctx.cargaAvisosDireccion(remitente);
    };
    c.propuestaAvisos = [this](bool remitente, bool destinoExtra, TStructCliDirHab& direccion) {
        if (m_ctx.propuestaAvisos)
            m_ctx.propuestaAvisos(remitente, destinoExtra, direccion);
    };
    c.reglaDocumentos = [](int) {};
    c.hintAgencia = [this](Bloque bloque, const QString& agencia) {
        // Three blocks are reduced to a yes or no: true for the origin, false for both the
        // destination and the destinations row.
        if (m_ctx.hintAgencia)
            m_ctx.hintAgencia(bloque == Bloque::Origen, agencia);
        if (m_ctx.calculaInterciudad)
            m_ctx.calculaInterciudad();
    };
    c.reglas.origenEnRed = true;
    c.reglas.kilometrosOrigen = true;
    c.reglas.observacionesPorBloque = true;
    c.reglas.callesAlEscribir = true;
    return c;
}

void DireccionesRecogida::AsignaTablas()
{
    MemTable* recogidas = &m_ctx.recogida.Recogidas();
    // The Tralvo twin has no destinations: its row's edits stay on the plain table, hidden.
    MemTable* destinos = m_ctx.recogida.Destinos() ? m_ctx.recogida.Destinos() : &m_ctx.recogida.Mantenimientos().tbRecDestinos;
    // Done before the early return, so the row's editors get their table even when the blocks are
    // kept.
    m_destinos->setTable(destinos);
    // With the same two tables the existing blocks are kept, together with whatever state they
    // hold.
    if (m_bloques && recogidas == m_tablaRecogidas && destinos == m_tablaDestinos)
        return;
    m_tablaRecogidas = recogidas;
    m_tablaDestinos = destinos;
    // The blocks hold the old table pointers and cannot be reused. Deleting them also invalidates
    // a pointer obtained earlier from Bloques, so it should be asked for again.
    delete m_bloques.data();
    m_bloques = new DireccionesFormulario(m_ctx.recogida.Consultas(), m_ctx.recogida.Mantenimientos().tbCliDirHab, contexto());
}

// Builds the blocks if nobody has called AsignaTablas yet. The filter is remembered here so that
// the destructor can put it back.
void DireccionesRecogida::PasoMostrar()
{
    if (!m_bloques)
        AsignaTablas();
    m_bloques->Arma();
    m_bloques->RecuerdaFiltroDirHab();
}

bool DireccionesRecogida::TeclaPrevia(const QKeyEvent& key)
{
    return m_bloques && m_bloques->TeclaPrevia(key);
}

// Reads the address from the pickup's table, not from the edits. Without blocks or without a row
// the distance stays 0.
void DireccionesRecogida::CalculaKmsOrigen()
{
    double distancia = 0;
    const MemTable* r = m_tablaRecogidas;
    if (m_bloques && conFila(r)) {
        m_bloques->PreparaCallejero();
        TfcdmConsultas& c = m_ctx.recogida.Consultas();
        distancia = ResuelveDireccion(texto(r, u"V_CP_ORI"_s), texto(r, u"V_POB_ORI"_s), texto(r, u"V_DIR_ORI"_s),
                                      texto(r, u"V_NUM_ORI"_s), QString(), c.tbConsPoblaCP, c.tbConsCallesCP,
                                      c.tbConsPaises.isActive() ? &c.tbConsPaises : nullptr)
                        .km;
    }
    // Doubled for the round trip before rounding: 12.3 km becomes 24.6 and is then rounded,
    // whereas rounding first would give 12 and a total of 24.
    m_kms->setText(QString::number(Redondea(0, distancia * 2)));
}

} // namespace recogidas
