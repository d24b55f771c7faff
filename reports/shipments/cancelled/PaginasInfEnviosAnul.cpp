/*
 * Builds the filter pages of the cancelled shipments report and reads them back into the filter
 * structure. The date page and the related tables page write into the filter through their Lee
 * methods, while the branch and service pages share one list layout and differ in their names. On
 * the related tables page a combo's enabled state has two sources, the login's profile and the
 * answer in its master combo, and a disabled combo counts as no condition.
 */
#include "reports/shipments/cancelled/PaginasInfEnviosAnul.h"

#include "framework/forms/RangoClientes.h"
#include "platform/widgets/RadioGroup.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace informes {

namespace {

struct ComboOtrasTablas {
    const char* nombre;
    const char* titulo;
    int fila, columna;
};
// Two columns: the tables on the left, the incidents and follow-ups with their states on the right.
constexpr ComboOtrasTablas kCombosOtrasTablas[] = {
    {"cbbCargos", "Cargos", 0, 0},         {"cbbPOD", "POD", 1, 0},           {"cbbTrazabilidad", "Trazabilidad", 2, 0},
    {"cbbTrazabilidadRep", "Trazabilidad rep.", 3, 0}, {"cbbInci", "Incidencias", 0, 1}, {"cbbResuelta", "Resuelta", 1, 1},
    {"cbbSeguimto", "Seguimiento", 2, 1},  {"cbbGrave", "Grave", 3, 1},
};

// One profile option may rule several combos: "PesInci" takes "cbbInci" and its dependent
// "cbbResuelta" together. The names must match those of kCombosOtrasTablas, because they are
// looked up in the page's hash.
struct PerfilOtrasTablas {
    const char* opcion;
    std::initializer_list<const char*> combos;
};
const PerfilOtrasTablas kPerfilOtrasTablas[] = {
    {"PesCargos", {"cbbCargos"}},
    {"PesSeg", {"cbbSeguimto", "cbbGrave"}},
    {"PesInci", {"cbbInci", "cbbResuelta"}},
    {"PesTraz", {"cbbTrazabilidad"}},
    {"PesTrazRep", {"cbbTrazabilidadRep"}},
};

} // namespace

PaginaFechasEnviosAnul::PaginaFechasEnviosAnul(QWidget* padre)
    : PaginaRangoFechasPor({u"Documentación"_s, u"Tránsito"_s, u"Entrega"_s}, padre)
{
    // The item captions given to the base follow the order of FechaEnviosAnul, so the enum value
    // serves as the item index: 0 documentation, 1 transit, 2 delivery.
    rgBusqFecha->setItemIndex(int(FechaEnviosAnul::Transito));
}

void PaginaFechasEnviosAnul::Lee(FiltroInfEnviosAnul& filtro) const
{
    PaginaRangoFechas::Lee(filtro);
    filtro.fecha = Fecha();
}

FechaEnviosAnul PaginaFechasEnviosAnul::Fecha() const
{
    const int i = FechaElegida();
    // An index outside the enum, such as -1 for no choice, falls back to the transit date instead
    // of being cast.
    return i >= 0 && i <= int(FechaEnviosAnul::Entrega) ? FechaEnviosAnul(i) : FechaEnviosAnul::Transito;
}

DisposicionListaConTodos DisposicionEnviosAnul()
{
    return {.cajaAlLado = false, .cajaCentrada = false, .fuenteFija = true};
}

PaginaCargoEnviosAnul::PaginaCargoEnviosAnul(QWidget* padre)
    : PaginaListaConTodos<>({u"tsAgenciaCargo"_s, u"Agencia &cargo"_s, u"chlbAgenciaCargo"_s, u"chbAgenciaCargo"_s, u"Todas"_s},
                            DisposicionEnviosAnul(), padre)
{
    auto* grupo = new QGroupBox(u" Filtro de clientes "_s, this);
    grupo->setObjectName(u"gbClientes"_s);
    auto* rejilla = new QGridLayout(grupo);
    chbCli = new QCheckBox(u"Todos"_s, grupo);
    chbCli->setObjectName(u"chbCli"_s);
    chbCli->setChecked(true);
    rejilla->addWidget(chbCli, 0, 0, 1, 2);
    const RangoClientes rango = CreaRangoClientes(*rejilla, grupo, u"Desde"_s);
    edCliDesde = rango.edCliDesde;
    edCliHasta = rango.edCliHasta;
    edCliLista = rango.edCliLista;
    m_etiquetas = {rango.lbCliDesde, rango.lbCliHasta, rango.lbCliLista};
    rejilla->setRowStretch(4, 1);
    Fila().addWidget(grupo);
    connect(chbCli, &QCheckBox::toggled, this, [this] { HabilitaClientes(); });
    HabilitaClientes();
}

void PaginaCargoEnviosAnul::HabilitaClientes()
{
    const bool rango = !chbCli->isChecked();
    for (QLineEdit* e : {edCliDesde, edCliHasta, edCliLista})
        e->setEnabled(rango);
    for (QLabel* l : m_etiquetas)
        l->setEnabled(rango);
}

NombresListaConTodos NombresOrigenEnviosAnul()
{
    return {u"tsAgenciaOrigen"_s, u"Agencia &origen"_s, u"chlbAgenciaOrigen"_s, u"chbAgenciaOrigen"_s, u"Todas"_s};
}

NombresListaConTodos NombresDestinoEnviosAnul()
{
    return {u"tsAgenciaDestino"_s, u"Agencia &destino"_s, u"chlbAgenciaDestino"_s, u"chbAgenciaDestino"_s, u"Todas"_s};
}

NombresListaConTodos NombresTipoServEnviosAnul()
{
    return {u"tsTipoServicio"_s, u"Tipo &servicio"_s, u"chlbTipoServicio"_s, u"chbTipoServicio"_s, u"Todos"_s};
}

PaginaOtrasTablasEnviosAnul::PaginaOtrasTablasEnviosAnul(QWidget* padre) : PaginaFormulario(u"tsOtrasTablas"_s, u"Otras &tablas"_s, padre)
{
    auto* rejilla = new QGridLayout(this);
    for (const ComboOtrasTablas& c : kCombosOtrasTablas) {
        const QString nombre = QString::fromUtf8(c.nombre);
        auto* combo = new QComboBox(this);
        combo->setObjectName(nombre);
        combo->addItems({u"Todos"_s, u"Sí"_s, u"No"_s});
        auto* etiqueta = new QLabel(QString::fromUtf8(c.titulo), this);
        // The label takes the combo's name with its three-letter prefix replaced: "cbbCargos"
        // gives "lbCargos".
        etiqueta->setObjectName(u"lb"_s + nombre.mid(3));
        etiqueta->setBuddy(combo);
        // Each table column spans two grid columns, label and combo: column 1 puts its label in
        // grid column 2 and its combo in 3.
        rejilla->addWidget(etiqueta, c.fila, c.columna * 2);
        rejilla->addWidget(combo, c.fila, c.columna * 2 + 1);
        m_combos.insert(nombre, combo);
        m_etiquetas.insert(nombre, etiqueta);
    }
    // Column 4 and row 4 are the first free ones and take the spare room, which keeps the combos
    // together at the top left.
    rejilla->setColumnStretch(4, 1);
    rejilla->setRowStretch(4, 1);
    // Connected after the loop, when both masters and their dependents are in the hash that the
    // handler reads.
    for (const char* maestro : {"cbbInci", "cbbSeguimto"})
        connect(m_combos.value(QString::fromUtf8(maestro)), &QComboBox::currentIndexChanged, this, [this] { habilitaDependientes(); });
}

void PaginaOtrasTablasEnviosAnul::habilita(const QString& combo, bool on)
{
    // The name must be one of the page's combos; for another the hash gives a null pointer, which
    // is dereferenced here.
    m_combos.value(combo)->setEnabled(on);
    m_etiquetas.value(combo)->setEnabled(on);
}

void PaginaOtrasTablasEnviosAnul::habilitaDependientes()
{
    for (const auto& [maestro, dependiente] : {std::pair{u"cbbInci"_s, u"cbbResuelta"_s}, std::pair{u"cbbSeguimto"_s, u"cbbGrave"_s}})
        habilita(dependiente, m_perfil.value(dependiente, true) && threeWayOf(m_combos.value(maestro)->currentText()) != ThreeWay::No);
}

void PaginaOtrasTablasEnviosAnul::AplicaPerfil(const QString& opcion, bool habilitada)
{
    for (const PerfilOtrasTablas& p : kPerfilOtrasTablas) {
        if (opcion != QString::fromUtf8(p.opcion))
            continue;
        for (const char* c : p.combos) {
            m_perfil.insert(QString::fromUtf8(c), habilitada);
            habilita(QString::fromUtf8(c), habilitada);
        }
    }
    // The loop may just have enabled "cbbGrave" while "cbbSeguimto" says "No"; this puts the
    // master's rule back on top of the profile.
    habilitaDependientes();
}

ThreeWay PaginaOtrasTablasEnviosAnul::tres(const QString& nombre) const
{
    const QComboBox* c = m_combos.value(nombre);
    // A disabled combo keeps its text but must not filter: "Grave" left on "Sí" reads as All once
    // "Seguimiento" says "No".
    return c->isEnabled() ? threeWayOf(c->currentText()) : ThreeWay::All;
}

void PaginaOtrasTablasEnviosAnul::Lee(FiltroInfEnviosAnul& f) const
{
    f.cargos = tres(u"cbbCargos"_s);
    f.pod = tres(u"cbbPOD"_s);
    f.trazabilidad = tres(u"cbbTrazabilidad"_s);
    f.trazabilidadRep = tres(u"cbbTrazabilidadRep"_s);
    f.incidencias = tres(u"cbbInci"_s);
    f.resuelta = tres(u"cbbResuelta"_s);
    f.seguimiento = tres(u"cbbSeguimto"_s);
    f.grave = tres(u"cbbGrave"_s);
}

} // namespace informes
