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

#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using Bloque = DireccionesFormulario::Bloque;

namespace recogidas {

namespace {

// The destinations row's address editors and their fields.
const std::array<std::pair<const char16_t*, const char16_t*>, 8> camposDestinos{{{u"bebdNomDesDestinos", u"V_NOM"},
                                                                                  {u"cdbeTlfDesDestinos", u"V_TLF"},
                                                                                  {u"bebdCPDesDestinos", u"V_CP"},
                                                                                  {u"bebdPobDesDestinos", u"V_POB"},
                                                                                  {u"cdbeTipoViaDesDestinos", u"V_TIPO_VIA"},
                                                                                  {u"bebdDirDesDestinos", u"V_DIR"},
                                                                                  {u"cdbeNumDesDestinos", u"V_NUM"},
                                                                                  {u"cdbePisoDesDestinos", u"V_PISO"}}};

bool conFila(const MemTable* t)
{
    return t && t->isActive() && !t->isEmpty();
}

QString texto(const MemTable* t, const QString& campo)
{
    return conFila(t) && t->hasField(campo) ? t->value(campo).toString() : QString();
}


} // namespace

DireccionesRecogida::DireccionesRecogida(Contexto contexto, QObject* padre) : QObject(padre), m_ctx(std::move(contexto))
{
    construye();
    connect(&m_ctx.recogida, &RecogidaMostrada::cargado, this, [this] { CalculaKmsOrigen(); });
    connect(&m_ctx.recogida, &RecogidaMostrada::cerrado, this, [this] { CalculaKmsOrigen(); });
}

DireccionesRecogida::~DireccionesRecogida()
{
    if (m_bloques) {
        m_bloques->RestauraFiltroDirHab();
        m_bloques->ConservaDesplegables(m_ctx.formulario, VentanaPrincipal());
    }
}

QLineEdit* DireccionesRecogida::edit(const QString& nombre) const
{
    return qobject_cast<QLineEdit*>(m_ctx.controles.value(nombre));
}

// The hidden town codes, the origin's distance, the lookups' buttons and the destinations row's
// bindings.
void DireccionesRecogida::construye()
{
    const auto anade = [this](const QString& panel, const QString& nombre, bool visible) {
        QWidget* padre = m_ctx.controles.value(panel);
        auto* e = new widgets::TextEdit(padre);
        e->setObjectName(nombre);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        if (!visible)
            e->hide();
        m_ctx.controles.insert(nombre, e);
        return e;
    };
    anade(u"pnRecogidaOrigenPos"_s, u"edCodPobOri"_s, false);
    anade(u"pnRecogidaDestinoPos"_s, u"edCodPobDes"_s, false);
    anade(u"pnRecogidaDestinoPosDestinos"_s, u"edCodPobDesDestinos"_s, false);
    QWidget* origen = m_ctx.controles.value(u"pnRecogidaOrigenPos"_s);
    widgets::TextEdit* kms = anade(u"pnRecogidaOrigenPos"_s, QString::fromUtf16(KmsOrigen), true);
    kms->setText(u"0"_s);
    if (auto* rejilla = qobject_cast<QGridLayout*>(origen->layout())) {
        // Beside the origin branch, in the columns of the rows' second captions.
        int fila = 0, columna = 0, filas = 0, columnas = 0;
        if (QWidget* agencia = m_ctx.controles.value(u"edCodAgeOri"_s))
            rejilla->getItemPosition(rejilla->indexOf(agencia), &fila, &columna, &filas, &columnas);
        auto* etiqueta = new QLabel(u"Kms."_s, origen);
        etiqueta->setObjectName(u"lbKmsCanOri"_s);
        m_ctx.controles.insert(etiqueta->objectName(), etiqueta);
        rejilla->addWidget(etiqueta, fila, 3);
        rejilla->addWidget(kms, fila, 4);
    }
    for (const QString& s : {u"Ori"_s, u"Des"_s, u"DesDestinos"_s}) {
        if (auto* nombre = qobject_cast<widgets::ButtonEdit*>(m_ctx.controles.value(u"bebdNom"_s + s)); nombre && nombre->buttons().isEmpty()) {
            nombre->addButton(QIcon(), u"Direcciones habituales"_s);
            nombre->addButton(QIcon(), u"Grabar dirección habitual"_s);
        }
        if (auto* poblacion = qobject_cast<widgets::ButtonEdit*>(m_ctx.controles.value(u"bebdPob"_s + s));
            poblacion && poblacion->buttons().isEmpty())
            poblacion->addButton(QIcon(), u"Buscar población"_s);
    }
    m_destinos = new widgets::DataSource(this);
    m_destinos->setObjectName(u"dsRecDestinos"_s);
    for (const auto& [control, campo] : camposDestinos)
        if (auto* editor = dynamic_cast<widgets::Editor*>(m_ctx.controles.value(QString::fromUtf16(control))))
            m_destinos->bind(editor, QString::fromUtf16(campo));
}

DireccionesFormulario::Contexto DireccionesRecogida::contexto()
{
    const auto lado = [this](const QString& s, const QString& agencia, const QString& pais, MemTable* tabla, const QString& sufijo) {
        return DireccionesFormulario::Lado{edit(u"bebdCP"_s + s),
                                      qobject_cast<widgets::ButtonEdit*>(m_ctx.controles.value(u"bebdPob"_s + s)),
                                      qobject_cast<widgets::ButtonEdit*>(m_ctx.controles.value(u"bebdNom"_s + s)),
                                      edit(u"bebdDir"_s + s),
                                      edit(u"cdbeNum"_s + s),
                                      edit(u"edCodPob"_s + s),
                                      agencia.isEmpty() ? nullptr : edit(agencia),
                                      edit(u"edCodAge"_s + s),
                                      pais.isEmpty() ? nullptr : edit(pais),
                                      tabla,
                                      sufijo,
                                      {}};
    };
    DireccionesFormulario::Contexto c;
    c.ventana = &m_ctx.formulario;
    c.lados = {lado(u"Ori"_s, u"bebdCodAgeOri"_s, {}, m_tablaRecogidas, u"_ORI"_s),
               lado(u"Des"_s, u"bebdCodAgeDes"_s, u"bebdCodPais"_s, m_tablaRecogidas, u"_DES"_s),
               lado(u"DesDestinos"_s, {}, u"bebdCodPaisDestinos"_s, m_tablaDestinos, {})};
    c.principal = m_tablaRecogidas;
    c.cliente = edit(u"bebdCodCli"_s);
    c.agenciaCargo = edit(u"bebdCodAgeCargo"_s);
    c.kilometros = edit(QString::fromUtf16(KmsOrigen));
    // The origin's branch always follows its address: there is no kept origin to protect.
    c.insertando = [] { return true; };
    c.destinoConservado = [] { return false; };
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
    m_destinos->setTable(destinos);
    if (m_bloques && recogidas == m_tablaRecogidas && destinos == m_tablaDestinos)
        return;
    m_tablaRecogidas = recogidas;
    m_tablaDestinos = destinos;
    delete m_bloques.data();
    m_bloques = new DireccionesFormulario(m_ctx.recogida.Consultas(), m_ctx.recogida.Mantenimientos().tbCliDirHab, contexto());
}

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
    edit(QString::fromUtf16(KmsOrigen))->setText(QString::number(Redondea(0, distancia * 2)));
}

} // namespace recogidas
