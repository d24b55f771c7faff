/*
 * Assembles the route data report: a model over a table, two filter tabs and a grid showing that
 * table. The constructor creates the model first, because the pages and the grid refer to it, and
 * FormCreate fills the route list later. Applying the filter makes each page write into the
 * model's single filter object, from which the model builds a query that runs only if it is valid.
 * The overrides of the base form's steps call the base first and then add what this report needs.
 */
#include "distribution/reports/TfInfConsDatosRutas.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "distribution/reports/ModeloInfConsDatosRutas.h"
#include "distribution/reports/PaginaFechasDatosRutas.h"
#include "distribution/reports/PaginaRutasDatosRutas.h"
#include "base/DirectorioUsuario.h"
#include "base/appListasChequeo.h"
#include "framework/forms/appPerfiles.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

using widgets::ColumnTag::FechaHora;
using widgets::ColumnTag::Hora;
using widgets::ColumnTag::Moneda;

// One grid column: the table field, its heading and a tag that selects a display kind, 0 for none.
struct ColumnaDatosRutas {
    const char* campo;
    const char* titulo;
    int tag;
};

constexpr ColumnaDatosRutas kColumnasDatosRutas[] = {
    {"V_COD_RUTA", "Cód. Ruta", 0},
    {"V_NOM_RUTA", "Nombre ruta", 0},
    {"D_FECHA", "Fecha ruta", FechaHora},
    {"I_ID", "", 0},
    {"V_COD_FACTU", "Cód. Facturación", 0},
    {"V_DES", "Descripción", 0},
    {"V_MATRICULA", "Matrícula", 0},
    {"F_CAPACIDAD", "Capacidad", 0},
    {"V_CONDUCTOR", "Conductor", 0},
    {"V_PROVEEDOR", "Proveedor", 0},
    {"F_COSTE", "Coste", Moneda},
    {"B_ROTULACION", "Rotulación", 0},
    {"B_UNIFORMIDAD", "Uniformidad", 0},
    {"B_DOBLAJE", "Doblaje", 0},
    {"F_CAPACIDAD_SALIDA", "Capacidad salida", 0},
    {"F_CAPACIDAD_LLEGADA", "Capacidad llegada", 0},
    {"V_PRECINTO", "Precinto", 0},
    {"V_TLF_CONDUCTOR", "Teléfono conductor", 0},
    {"SD_HORA_SALIDA", "Hora salida", Hora},
    {"SD_HORA_LLEGADA", "Hora llegada", Hora},
    {"SD_HORA_SAL_PREVISTA", "Hora salida prevista", Hora},
    {"SD_HORA_LLEG_PREVISTA", "Hora llegada prevista", Hora},
    {"V_OBS", "Observaciones", 0},
    {"I_DIF_HORA_SAL", "Diferencia hora salida", 0},
    {"I_DIF_HORA_LLEG", "Diferencia hora llegada", 0},
    {"B_NO_VIAJA", "No viaja", 0},
    {"F_KMS", "Kilómetros", 0},
};

// These names are looked up among the grid's columns, so each must also appear in the column table
// above.
constexpr const char* kSumasDatosRutas[] = {"F_CAPACIDAD", "F_CAPACIDAD_LLEGADA", "F_CAPACIDAD_SALIDA", "F_COSTE",
                                            "F_KMS",       "I_DIF_HORA_LLEG",     "I_DIF_HORA_SAL"};

const QString kTeclasDatosRutas = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kMarcarDatosRutas = u"[Espacio] Marcar/Desmarcar"_s;

} // namespace

TfInfConsDatosRutas::TfInfConsDatosRutas(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfConsDatosRutas"_s);
    setWindowTitle(u"Informe de datos de rutas"_s);
    m_modelo = new ModeloInfConsDatosRutas(fcdmConsultas->tbInfRutasVehiculosDiarios, this);

    auto* fila = new QHBoxLayout(pnFiltro());
    pcFiltros = new QTabWidget(pnFiltro());
    pcFiltros->setObjectName(u"pcFiltros"_s);
    // Dereferences the model, so it has to be created before this line.
    const ContextoPagina<ModeloInfConsDatosRutas> contexto{*this, *m_modelo};
    m_fechas = new distribucion::PaginaFechasDatosRutas(contexto, pcFiltros);
    m_rutas = new distribucion::PaginaRutasDatosRutas(contexto, pcFiltros);
    // The list names the base type explicitly because the two pages have different classes. Its
    // order is the order of the tabs.
    for (PaginaFormulario* p : std::initializer_list<PaginaFormulario*>{m_fechas, m_rutas})
        p->AnadeA(*pcFiltros);
    fila->addWidget(pcFiltros, 1);
    creaRejilla();
    // This report has no printing, so the base's button is hidden.
    barmngInfBase()->action(u"bbtnImprimir"_s)->setVisible(false);
}

// Needs the model, whose table it attaches. The summaries come after the columns because they find
// them by field name.
void TfInfConsDatosRutas::creaRejilla()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&m_modelo->Tabla());
    for (const ColumnaDatosRutas& c : kColumnasDatosRutas) {
        const QString campo = QString::fromUtf8(c.campo);
        // The column name is the prefix plus the field, for example grdInfBaseD_FECHA. I_ID gets a
        // column as well, but a hidden one.
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf8(c.titulo), c.tag)->setVisible(campo != u"I_ID");
    }
    vista->setFooterSummary(vista->columnByField(u"D_FECHA"_s), widgets::SummaryKind::Count, u"Total: 0 vehículo/s"_s);
    // The null column makes this count belong to the group as a whole and not to a field.
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de vehículos: 0"_s);
    // Each of these fields is totalled twice, in the footer for the whole grid and in every group.
    for (const char* suma : kSumasDatosRutas) {
        widgets::GridColumn* columna = vista->columnByField(QString::fromUtf8(suma));
        vista->setFooterSummary(columna, widgets::SummaryKind::Sum);
        vista->addGroupSummary(columna, widgets::SummaryKind::Sum);
    }
}

void TfInfConsDatosRutas::FormCreate()
{
    TfInfBase::FormCreate();
    // Filled as the profile's "Todas" says, then the routes the profile kept marked.
    m_rutas->Carga();
    // With "Todas" ticked the load has already marked every route, so the kept marks matter only
    // when it isn't.
    if (!m_rutas->chbTodas()->isChecked())
        GuardaListaChequeo(*m_rutas->chlbLista(), QString(), DirectorioUsuario(u"ini"_s));
}

void TfInfConsDatosRutas::FormShow()
{
    TfInfBase::FormShow();
    // The page prepares its dates before its tab is brought to the front, so the window opens on
    // the dates whichever tab was last current.
    m_fechas->PasoMostrar();
    pcFiltros->setCurrentWidget(m_fechas);
}

void TfInfConsDatosRutas::CompruebaPermisos()
{
    TfInfBase::CompruebaPermisos();
    // Without the data module, or without a value for the option, the result is false and both
    // columns stay hidden. Access has to be granted explicitly.
    const bool admRutas = fClientDataModule && OpcionPerfilAv(&fClientDataModule->tbPerfilesAv, u"AdmRutas"_s).value_or(false);
    for (const QString& campo : {u"V_COD_FACTU"_s, u"F_COSTE"_s})
        grdInfBase()->columnByField(campo)->setVisible(admRutas);
}

void TfInfConsDatosRutas::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    // The general text goes to every descendant of the filter panel first; the calls below then
    // replace it for particular widgets. Reversing the order would wipe out the specific texts.
    for (QWidget* w : pnFiltro()->findChildren<QWidget*>())
        setAyudaTeclado(w, kTeclasDatosRutas);
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kTeclasDatosRutas);
    QList<QWidget*> marcables{m_rutas->chbTodas(), m_rutas->rgDoblaje};
    // The group's buttons are widgets of their own, so each needs the help text besides the group.
    for (QRadioButton* opcion : m_rutas->rgDoblaje->findChildren<QRadioButton*>())
        marcables.append(opcion);
    for (QWidget* w : std::as_const(marcables))
        setAyudaTeclado(w, kMarcarDatosRutas + u", "_s + kTeclasDatosRutas);
    setAyudaTeclado(m_rutas->chlbLista(), kMarcarDatosRutas + u", [F5] Aplicar filtro, [Esc] Cerrar"_s);
    setAyudaTeclado(grInfBase(), u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
}

void TfInfConsDatosRutas::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    // Registers the box's state, which FormCreate relies on when it loads the routes.
    RegistraPropiedades(m_rutas->chbTodas(), {u"checked"_s});
}

void TfInfConsDatosRutas::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    // A reference, not a copy: what the pages write goes straight into the model, and Consulta
    // then works from it. Both pages must therefore be read before the query is built.
    FiltroInfConsDatosRutas& filtro = m_modelo->Filtro();
    m_fechas->Lee(filtro);
    m_rutas->Lee(filtro);
    const QueryFragment consulta = m_modelo->Consulta();
    // An invalid query shows its messages and stops here, so Aplica only receives valid ones.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    m_modelo->Aplica(consulta);
}
