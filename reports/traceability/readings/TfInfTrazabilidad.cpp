/*
 * Turns the choices made on a set of filter tabs into a shipment query and shows its rows in a
 * grid, from which a shipment can be opened or a report printed. The constructor builds the pages,
 * grid and bar; FormCreate then loads the lists and only afterwards restores their stored checks.
 * On applying, the pages write into the one filter held by the model, which answers with either a
 * query or messages for the user. The grid, the jump to a shipment and the printed headings read
 * from the model, not from the controls.
 */
#include "reports/traceability/readings/TfInfTrazabilidad.h"
#include "platform/widgets/DisplayFormats.h"

#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "data/FiltrosVisibilidad.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/BarraFiltrosUsuario.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TimeEdit.h"
#include "reports/traceability/readings/ModeloInfTrazabilidad.h"
#include "reports/traceability/readings/PaginaCargoTraz.h"
#include "reports/traceability/readings/PaginaFechasTraz.h"
#include "reports/traceability/readings/PaginaLadoTraz.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;

namespace {

// Plain char pointers let the table below be constexpr; creaRejilla turns both texts into QString
// with fromUtf8, so accented titles have to be UTF-8 in the program.
struct ColumnaTraz {
    const char* campo;
    const char* titulo;
};

// In the grid's order.
constexpr ColumnaTraz kColumnasTraz[] = {
    {"V_COD_AGE_CARGO", "Agencia Cargo"},   {"V_COD_AGE_ORI", "Agencia Origen"},  {"V_ALBARAN", "Albarán"},
    {"V_COD_AGE_DES", "Agencia Destino"},   {"V_COD_TIPO_EST", "Estado"},         {"D_FEC_HORA_DOC", "Fecha Documentación"},
    {"D_FECHA", "Fecha Tránsito"},          {"D_FEC_ENTR", "Fecha Entrega"},      {"V_COD_TIPO_SERV", "Tipo servicio"},
    {"D_FEC_ORI", "F. Lect. Origen"},       {"D_FEC_OTRAS", "F. Lect. Otras"},    {"D_FEC_DES", "F. Lect. Destino"},
    {"V_REF", "Referencia"},                {"V_COD_CLI", "Cliente"},             {"V_NOM_CLI", "Nombre cliente"},
    {"V_COD_CLI_DEP", "Cód. departamento"}, {"V_NOM_CLI_DEP", "Nombre departamento"}, {"V_NOM_ORI", "Remitente"},
    {"V_NOM_DES", "Destinatario"},          {"V_POB_DES", "Población Destino."},  {"V_CP_DES", "Cód. Postal Destino"},
    {"I_BUL", "Total bultos"},              {"I_BULTOS_LEIDOS", "Bultos leídos"}, {"I_BULTOS_NO_LEIDOS", "Bultos no leídos"},
};

// Used both to load the report and to print it, so the two calls in bbtnImprimirClick cannot name
// different ones.
const QString kInformeTraz = u"InfTrazabilidad"_s;
const QString kTeclasTraz = u"[F9] Ir a envío asociado, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

// Types "2" and "3" count as administrators. The constructor asks once and hands the answer to the
// model, so a window already built keeps it even if the session's type changes later.
bool esAdministrador()
{
    return SesionActiva.TipoUsuario == u"2" || SesionActiva.TipoUsuario == u"3";
}

} // namespace

TfInfTrazabilidad::TfInfTrazabilidad(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfTrazabilidad"_s);
    setWindowTitle(u"Informe de trazabilidad"_s);
    // The model wraps a table owned by fcdmConsultas, which must therefore exist before this
    // window. It is created ahead of the pages because the context given to them is built from it.
    m_modelo = new ModeloInfTrazabilidad(fcdmConsultas->tbInfTrazabilidad, esAdministrador(), this);
    const ContextoPagina<ModeloInfTrazabilidad> contexto{*this, *m_modelo};

    pnFiltro()->setFixedHeight(230);
    auto* fila = new QHBoxLayout(pnFiltro());
    pcRangoFechas = new QTabWidget(pnFiltro());
    pcRangoFechas->setObjectName(u"pcRangoFechas"_s);
    m_fechas = new PaginaFechasTraz(contexto, pcRangoFechas);
    m_fechas->AnadeA(*pcRangoFechas);
    fila->addWidget(pcRangoFechas);
    pcRangoAgencias = new QTabWidget(pnFiltro());
    pcRangoAgencias->setObjectName(u"pcRangoAgencias"_s);
    m_cargo = new PaginaCargoTraz(contexto, pcRangoAgencias);
    m_cargo->AnadeA(*pcRangoAgencias);
    // This order fixes what each index of m_lados means: 0 origin, 1 destination, 2 the other
    // branches. FormCreate and bbtnAplicarFiltroClick use the bare indexes, so a change here has
    // to be made there too.
    const trazabilidad::Lado lados[] = {trazabilidad::Lado::Origen, trazabilidad::Lado::Destino, trazabilidad::Lado::Otras};
    for (int i = 0; i < 3; ++i) {
        m_lados[i] = new PaginaLadoTraz(lados[i], contexto, pcRangoAgencias);
        m_lados[i]->AnadeA(*pcRangoAgencias);
    }
    const DisposicionListaConTodos fija{false, false, true};
    m_estados = new PaginaListaConTodos<>({u"tsEstadoUlt"_s, u"Últ. &estado"_s, u"chlbEstadoUlt"_s, u"chbEstadoUlt"_s, u"Todos"_s}, fija,
                                          pcRangoAgencias);
    m_tiposServ = new PaginaListaConTodos<>({u"tsTipoServ"_s, u"Tipo &servicios"_s, u"chlbTipoServ"_s, u"chbTipoServ"_s, u"Todos"_s}, fija,
                                            pcRangoAgencias);
    for (PaginaListaConTodos<>* p : {m_estados, m_tiposServ}) {
        p->AnadeA(*pcRangoAgencias);
        connect(p->chlbLista(), &widgets::CheckList::itemCheckChanged, this, [p](int, bool marcado) {
            if (marcado && !p->chbTodas()->isChecked() && p->chlbLista()->allChecked())
                p->chbTodas()->setChecked(true);
        });
    }
    // The stretch of 1 gives spare width to these tabs, as the date tabs were added with none.
    fila->addWidget(pcRangoAgencias, 1);
    creaRejilla();
    creaBarra();
}

TfInfTrazabilidad::~TfInfTrazabilidad() = default;

void TfInfTrazabilidad::creaRejilla()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&m_modelo->Tabla());
    for (const ColumnaTraz& c : kColumnasTraz) {
        const QString campo = QString::fromUtf8(c.campo);
        // The prefix of the field name alone decides the column's type: D_FECHA becomes a date,
        // I_BUL an integer, and V_REF gets no tag. A new entry in kColumnasTraz needs the matching
        // prefix to be treated as a date or number.
        const int tag = campo.startsWith(u"D_") ? widgets::ColumnTag::Fecha
                        : campo.startsWith(u"I_") ? widgets::ColumnTag::Entero
                                                  : widgets::ColumnTag::None;
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf8(c.titulo), tag);
    }
    // columnByField can find these columns only once the loop above has added them. Shipments are
    // counted under the first column, and the three parcel fields are summed under their own.
    vista->setFooterSummary(vista->columnByField(u"V_COD_AGE_CARGO"_s), widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    for (const QString& suma : {u"I_BUL"_s, u"I_BULTOS_LEIDOS"_s, u"I_BULTOS_NO_LEIDOS"_s})
        vista->setFooterSummary(vista->columnByField(suma), widgets::SummaryKind::Sum);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de envíos: 0"_s);
    // A double click obeys the state of the "Ir a envío" button, so hiding or disabling the button
    // closes this way in as well. barmngOtras is read at the click, not now, which is why the grid
    // can be built before creaBarra sets it.
    vista->setCellDoubleClickHandler([this] {
        if (QAction* ir = barmngOtras->action(u"bbtnEnvio"_s); ir && ir->isEnabled() && ir->isVisible())
            acIrEnvioExecute();
    });
}

// "Ir a envío", then "Aplicar filtro:" and the saved filters' buttons.
void TfInfTrazabilidad::creaBarra()
{
    QList<std::pair<QString, QString>> botones = {{u"bbtnEnvio"_s, u"Ir a envío"_s}};
    // Appended after "Ir a envío", so that button stays first in the list.
    botones += BarraFiltrosUsuario::Botones();
    barmngOtras = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtras"_s, botones);
    barmngOtras->bar(u"barOtros"_s)->setWindowTitle(u"Otras"_s);
    // The signal reports buttons by name; any name but bbtnEnvio has no effect in this handler.
    connect(barmngOtras, &widgets::BarManager::triggered, this, [this](const QString& nombre) {
        QAction* boton = barmngOtras->action(nombre);
        if (nombre == u"bbtnEnvio" && boton && boton->isVisible() && boton->isEnabled())
            EjecutaComando([this] { acIrEnvioExecute(); });
    });
    connect(accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrEnvioExecute(); }); });
    // The filter bar works on barmngOtras, so the manager must already hold the buttons taken from
    // Botones(). The two callbacks below let it reset and refill the lists without knowing this
    // window's pages.
    m_barraFiltros = new BarraFiltrosUsuario(*this, *barmngOtras, u"barOtros"_s, u"cbbAplicarFiltro"_s);
    m_barraFiltros->setReiniciaListas([this] { reiniciaListas(); });
    m_barraFiltros->setRestauraListas([this](const QString& sufijo) { restauraListas(sufijo); });
}

void TfInfTrazabilidad::reiniciaListas()
{
    // setChecked signals only a change, so unchecking a box that is already unchecked would tell
    // its listeners nothing. Passing through checked guarantees a change to unchecked, whatever
    // the state before.
    for (QCheckBox* caja : {m_cargo->chbTodas(), m_estados->chbTodas(), m_tiposServ->chbTodas()}) {
        caja->setChecked(true);
        caja->setChecked(false);
    }
    for (PaginaLadoTraz* lado : m_lados)
        lado->Reinicia();
}

void TfInfTrazabilidad::restauraListas(const QString& sufijo)
{
    const QString carpeta = DirectorioUsuario(u"ini"_s);
    // The list type is spelled out because m_cargo points to a derived page: from bare braces the
    // compiler could not deduce one common element type.
    for (PaginaListaConTodos<>* p : std::initializer_list<PaginaListaConTodos<>*>{m_cargo, m_estados, m_tiposServ})
        if (!p->chbTodas()->isChecked()) {
            {
                // The stored items checked at once; the box then once, rather than item by item.
                const QSignalBlocker bloqueo(p->chlbLista());
                GuardaListaChequeo(*p->chlbLista(), sufijo, carpeta);
            }
            if (p->chlbLista()->allChecked())
                p->chbTodas()->setChecked(true);
        }
    for (PaginaLadoTraz* lado : m_lados)
        lado->Restaura(sufijo);
}

void TfInfTrazabilidad::FormCreate()
{
    TfInfBase::FormCreate();
    m_cargo->Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s);
    // The origin side has to be loaded first, as the other two take their branches from it instead
    // of reading the table again.
    m_lados[0]->Carga();
    m_lados[1]->Carga(m_lados[0]);
    m_lados[2]->Carga(m_lados[0]);
    m_estados->Carga(fcdmConsultas->tbConsTipoEstados, u"V_DES"_s, u"(V_APLICABLE = 'A' or V_APLICABLE = 'E')"_s);
    m_tiposServ->Carga(fcdmConsultas->tbConsTipoServ, u"V_DES"_s);
    // Comes last because checks can only be put on items that are already in the lists.
    restauraListas(QString());
}

void TfInfTrazabilidad::FormShow()
{
    TfInfBase::FormShow();
    // Each showing starts on this tab, whichever one was current before.
    pcRangoAgencias->setCurrentWidget(m_cargo);
    m_fechas->PasoMostrar();
    m_fechas->HabilitaHoras();
    m_barraFiltros->Ofrece();
}

void TfInfTrazabilidad::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    setAyudaTeclado(grInfBase(), u"[F9] Ir a envío asociado, [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
    setAyudaTeclado(m_fechas->cbbFechas, kTeclasTraz);
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, u"[F9] Ir a envío asociado, [F3] Buscar fecha, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    const QString horas = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const QString marcar = u"[F9] Ir a envío asociado, [Espacio] Marcar/Desmarcar, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const QString listas = u"[F9] Ir a envío asociado, [Espacio] Marcar/Desmarcar, [Esc] Cerrar"_s;
    // The help texts are held by reference, so the strings declared above must outlive the table;
    // both end with this function, and kTeclasTraz is static.
    const struct {
        QStringList controles;
        const QString& ayuda;
    } ayudas[] = {
        {{u"teDesdeHora"_s, u"teHastaHora"_s}, horas},
        {{u"chbAgeCar"_s, u"chbCli"_s, u"chbAgeOri"_s, u"chbPunLectOri"_s, u"chbAgeDes"_s, u"chbPunLectDes"_s, u"chbOtras"_s,
          u"chbPunLectOtras"_s, u"chbEstadoUlt"_s, u"chbTipoServ"_s, u"rgLecturaOrigen"_s, u"rgBultosOrigen"_s, u"rgLecturaDestino"_s,
          u"rgBultosDes"_s, u"rgLecturaOtras"_s, u"gbAgeOri"_s, u"gbAgeDes"_s, u"gbAgeOtras"_s},
         marcar},
        {{u"chlbAgeCar"_s, u"chlbAgeOri"_s, u"chlbPunLectOri"_s, u"chlbAgeDes"_s, u"chlbPunLectDes"_s, u"chlbOtras"_s, u"chlbPunLectOtras"_s,
          u"chlbEstadoUlt"_s, u"chlbTipoServ"_s},
         listas},
        {{u"edCliDesde"_s, u"edCliHasta"_s, u"edFilAvAgeOri"_s, u"edFilAvPunLecOri"_s, u"edFilAvAgeDes"_s, u"edFilAvPunLecDes"_s,
          u"edFilAvAgeOtras"_s, u"edFilAvPunLecOtras"_s},
         kTeclasTraz},
    };
    // Controls are found by object name, and a name that matches nothing is skipped silently, so a
    // renamed control loses its help without any error. The others' side has no entry for parcels
    // because its page has no such group.
    for (const auto& a : ayudas)
        for (const QString& nombre : a.controles)
            if (QWidget* control = findChild<QWidget*>(nombre))
                setAyudaTeclado(control, a.ayuda);
}

void TfInfTrazabilidad::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    // The position in the combo is registered, not its text, so reordering the entries would
    // change what a stored profile selects.
    RegistraPropiedades(m_fechas->cbbFechas, {u"currentIndex"_s});
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        RegistraPropiedades(fecha, {u"Date"_s});
    // Only the boxes are registered here; the checked items of the lists come back through
    // restauraListas.
    for (QCheckBox* caja : {m_cargo->chbTodas(), m_cargo->chbCli, m_estados->chbTodas(), m_tiposServ->chbTodas()})
        RegistraPropiedades(caja, {u"checked"_s});
    for (QLineEdit* edit : {m_cargo->edCliDesde, m_cargo->edCliHasta})
        RegistraPropiedades(edit, {u"text"_s});
    // Each side supplies its own list because the sides differ: rgBultos is null for the other
    // branches.
    for (PaginaLadoTraz* lado : m_lados)
        for (const auto& [componente, propiedades] : lado->Preferencias())
            RegistraPropiedades(componente, propiedades);
}

void TfInfTrazabilidad::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    // A reference to the model's own filter: the pages write straight into it, and Consulta needs
    // no filter argument. The new values therefore stay in the model even when the query turns out
    // invalid.
    trazabilidad::FiltroInfTrazabilidad& filtro = m_modelo->Filtro();
    FiltroRangoFechas fechas;
    m_fechas->Lee(filtro, fechas);
    m_cargo->Lee(filtro);
    m_lados[0]->Lee(filtro.origen);
    m_lados[1]->Lee(filtro.destino);
    m_lados[2]->Lee(filtro.otras);
    const SeleccionConTodos estados = m_estados->Seleccion();
    const SeleccionConTodos tipos = m_tiposServ->Seleccion();
    filtro.estados = {estados.todos, estados.codigos};
    filtro.tiposServicio = {tipos.todos, tipos.codigos};
    trazabilidad::ConsultaTraz consulta = m_modelo->Consulta(FiltroVisibilidadEnvios(u"E"_s));
    if (!consulta.valida()) {
        for (FilterMessage& m : consulta.mensajes) {
            // The message is recognised by its exact text, so rewording it where it is produced
            // would lose the focus. With no valid start date the focus goes to the start, even if
            // the end is missing too; with a valid start it goes to the end.
            if (m.text == u"Debe indicar un rango de fechas")
                m.focus = !filtro.desde.isValid() ? fechas.focoDesde : fechas.focoHasta;
            showFilterMessage(m);
        }
        // Leaves before Aplica, so an invalid filter never reaches the table.
        return;
    }
    // The dates and hours are passed as the texts on screen, next to the query that was built from
    // the filter.
    m_modelo->Aplica(consulta.texto, m_fechas->cdeDesde->lineEdit()->text(), m_fechas->cdeHasta->lineEdit()->text(),
                     m_fechas->teDesdeHora->text(), m_fechas->teHastaHora->text());
}

// Takes the shipment from the table's current record, identified by charge branch, origin branch
// and albarán. With an inactive or empty table there is no record to read, so it returns without
// opening anything.
void TfInfTrazabilidad::acIrEnvioExecute()
{
    dataset::MemTable& tabla = m_modelo->Tabla();
    if (!tabla.isActive() || tabla.recordCount() == 0)
        return;
    AbreEnvio(tabla.value(u"V_COD_AGE_CARGO"_s).toString(), tabla.value(u"V_COD_AGE_ORI"_s).toString(), tabla.value(u"V_ALBARAN"_s).toString(),
              TModoApertura::moaTrazabilidad, u"tsEnvio"_s);
}

void TfInfTrazabilidad::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    // The report must be loaded before its memos can be filled, and filled before it is printed.
    // The texts come from the model, so editing a date control without applying the filter does
    // not by itself alter them.
    CargaInforme(kInformeTraz, 0, false);
    AsignaTextoInforme(u"mMemoDesde"_s, m_modelo->TextoDesde());
    AsignaTextoInforme(u"mMemoHasta"_s, m_modelo->TextoHasta());
    AsignaTextoInforme(u"mMemoFecha"_s, m_modelo->TituloFecha());
    AsignaTextoInforme(u"mMemoDe"_s, m_modelo->TextoDe());
    AsignaTextoInforme(u"mMemoA"_s, m_modelo->TextoA());
    ImprimeInforme(kInformeTraz, grdInfBase(), 0, false, true, true, true);
}
