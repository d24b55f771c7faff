#include "pickups/reports/TfInfRecCli.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/DirectorioUsuario.h"
#include "framework/base/appGlobales.h"
#include "framework/base/appListasChequeo.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbStrs.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appReports.h"
#include "framework/forms/appTitulosCampos.h"
#include "framework/forms/gorbInformes.h"
#include "pickups/reports/PaginaListaFiltro.h"
#include "pickups/reports/RejillaCondiciones.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/StringArray.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "service/IMantenimientosService.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using widgets::ColumnTag::Fecha;
using widgets::ColumnTag::FechaHora;
using widgets::ColumnTag::Moneda;

namespace {

struct ColumnaInfRecCli {
    const char16_t* campo;
    const char16_t* titulo;
    int tag;
};

// The grid's columns in their order.
constexpr ColumnaInfRecCli infRecCliColumnas[] = {
    {u"V_COD", u"Recogida", 0},
    {u"V_COD_AGE_CARGO", u"Agencia cargo", 0},
    {u"V_NOM_AGE_CARGO", u"Nombre age. cargo", 0},
    {u"V_COD_AGE_ORI", u"Agencia origen", 0},
    {u"V_NOM_AGE_ORI", u"Nombre age. origen", 0},
    {u"V_COD_AGE_DES", u"Agencia destino", 0},
    {u"V_NOM_AGE_DES", u"Nombre age. destino", 0},
    {u"D_FEC_HORA_ALTA", u"Fecha solicitud", FechaHora},
    {u"D_FEC_REC", u"Fecha recogida", Fecha},
    {u"V_COD_CLI", u"Cliente", 0},
    {u"V_COD_CLI_DEP", u"Departamento", 0},
    {u"V_NOM_DEP", u"Nombre dep.", 0},
    {u"V_REF", u"Referencia", 0},
    {u"V_COD_TIPO_SERV", u"Tipo servicio", 0},
    {u"V_DES_TIPO_SERV", u"Desc. tipo serv.", 0},
    {u"V_NOM_ORI", u"Remitente", 0},
    {u"V_NOM_DES", u"Destinatario", 0},
    {u"V_POB_ORI", u"Población origen", 0},
    // Untagged, so that their sums show their own formats ("Total bultos: 0").
    {u"I_BUL", u"Bultos", 0},
    {u"F_PESO", u"Kilos", 0},
    {u"F_REEMBOLSO", u"Reembolso", Moneda},
    {u"F_VALOR", u"Valor", Moneda},
    {u"F_PORTE_DEB", u"Porte debido", Moneda},
    {u"V_CAMPO_1", u"V_CAMPO_1", 0},
    {u"V_CAMPO_2", u"V_CAMPO_2", 0},
    {u"V_CAMPO_3", u"V_CAMPO_3", 0},
    {u"V_CAMPO_4", u"V_CAMPO_4", 0},
    {u"B_CAMPO_5", u"B_CAMPO_5", 0},
};

// The footer sums and their formats.
constexpr std::pair<const char16_t*, const char16_t*> infRecCliSumas[] = {
    {u"I_BUL", u"Total bultos: 0"},          {u"F_PESO", u"Total kilos: 0"},
    {u"F_REEMBOLSO", u"Total reembolso: 0"}, {u"F_VALOR", u"Total valor: 0"},
    {u"F_PORTE_DEB", u"Total porte debido: 0"},
};

const QString kTeclasGridInfRecCli = u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s;

QString filtroTiposAplicables(const QString& inicio)
{
    return inicio + querytext::quoted(u"A"_s) + u" or V_APLICABLE = "_s + querytext::quoted(u"R"_s) + u")"_s;
}

// The departments of the session's customer and agency.
QString filtroDepartamentosSesion()
{
    QString filtro = u"V_COD_CLI = "_s;
    filtro += querytext::quoted(SesionActiva.CodCliente);
    filtro += u" and V_COD_AGE = "_s;
    filtro += querytext::quoted(SesionActiva.CodAgencia);
    return filtro;
}

} // namespace

TfInfRecCli::TfInfRecCli(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfRecCli"_s);
    setWindowTitle(u"Validación de recogidas"_s);
    creaFiltros();
    creaRejilla();
    m_otros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s,
                             {{u"bbtnValTodos"_s, u"Validar todos"_s}, {u"bbtnIrRecogida"_s, u"Ir a recogida asociada"_s}});
    connect(m_otros, &widgets::BarManager::triggered, this, [this](const QString& nombre) {
        QAction* boton = m_otros->action(nombre);
        if (!boton || !boton->isVisible() || !boton->isEnabled())
            return;
        EjecutaComando([this, nombre] {
            if (nombre == u"bbtnValTodos")
                bbtnValTodosClick();
            else if (nombre == u"bbtnIrRecogida")
                acIrRecogidaExecute();
        });
    });
    QAction* ir = accion(u"acIrRecogida"_s);
    ir->setText(u"Ir a recogida asociada"_s);
    connect(ir, &QAction::triggered, this, [this] { EjecutaComando([this] { acIrRecogidaExecute(); }); });
}

TfInfRecCli::~TfInfRecCli() = default;

QWidget* TfInfRecCli::nuevaPestana(const QString& nombre, const QString& caption)
{
    auto* hoja = new QWidget(m_pcFiltros);
    hoja->setObjectName(nombre);
    m_pcFiltros->addTab(hoja, caption);
    return hoja;
}

PaginaListaFiltro* TfInfRecCli::nuevaLista(const QString& pagina, const QString& caption, const QString& lista, const QString& caja,
                                           const QString& texto)
{
    auto* p = new PaginaListaFiltro({pagina, caption, lista, caja, texto}, m_pcFiltros);
    p->AnadeA(*m_pcFiltros);
    m_listas.append(p);
    return p;
}

void TfInfRecCli::creaFiltros()
{
    auto* layout = new QHBoxLayout(pnFiltro());
    m_pcFiltros = new QTabWidget(pnFiltro());
    m_pcFiltros->setObjectName(u"pcFiltros"_s);
    layout->addWidget(m_pcFiltros);

    QWidget* fechas = nuevaPestana(u"tsFechas"_s, u"Rango de fechas"_s);
    auto* lf = new QGridLayout(fechas);
    lf->addWidget(new QLabel(u"Buscar por fecha de"_s, fechas), 0, 0);
    m_rbSolicitud = new QRadioButton(u"Solicitud"_s, fechas);
    m_rbSolicitud->setObjectName(u"rbSolicitud"_s);
    m_rbRecogida = new QRadioButton(u"Recogida"_s, fechas);
    m_rbRecogida->setObjectName(u"rbRecogida"_s);
    m_rbRecogida->setChecked(true);
    lf->addWidget(m_rbSolicitud, 0, 1);
    lf->addWidget(m_rbRecogida, 0, 2);
    m_cdeDesde = new widgets::DateEdit(fechas);
    m_cdeDesde->setObjectName(u"cdeDesde"_s);
    m_cdeHasta = new widgets::DateEdit(fechas);
    m_cdeHasta->setObjectName(u"cdeHasta"_s);
    lf->addWidget(new QLabel(u"Desde"_s, fechas), 1, 0);
    lf->addWidget(m_cdeDesde, 1, 1, 1, 2);
    lf->addWidget(new QLabel(u"Hasta"_s, fechas), 2, 0);
    lf->addWidget(m_cdeHasta, 2, 1, 1, 2);
    lf->setColumnStretch(3, 1);

    QWidget* clientes = nuevaPestana(u"tsClientes"_s, u"Rango de clientes"_s);
    auto* lc = new QVBoxLayout(clientes);
    const auto cliente = [this, clientes, lc](const QString& sufijo, const QString& etiqueta) {
        auto* fila = new QHBoxLayout;
        fila->addWidget(new QLabel(etiqueta, clientes));
        auto* campo = new CampoCodigo(*this, *clientes, u"bedCli"_s + sufijo, u"edNomCli"_s + sufijo, u"[F3] Buscar cliente"_s,
                                      [] () -> dataset::MemTable& { return fcdmMantenimientos->tbClientes; }, u"TfManClientes"_s,
                                      [] { return QString(); });
        campo->setCampoDescripcion(u"V_NOM"_s);
        campo->codigo()->setMaxLength(5);
        fila->addLayout(campo->fila(), 1);
        lc->addLayout(fila);
        return campo;
    };
    m_cliDesde = cliente(u"Desde"_s, u"Desde"_s);
    m_cliHasta = cliente(u"Hasta"_s, u"Hasta"_s);
    lc->addStretch(1);

    QWidget* departamento = nuevaPestana(u"tsDepartamento"_s, u"Departamento"_s);
    auto* ld = new QHBoxLayout(departamento);
    ld->addWidget(new QLabel(u"Departamento"_s, departamento));
    m_departamento = new CampoCodigo(
        *this, *departamento, u"bedCodDep"_s, u"edNomDep"_s, u"[F3] Buscar departamento"_s,
        []() -> dataset::MemTable& { return fcdmMantenimientos->tbCliDep; }, u"TfManCliDep"_s, &filtroDepartamentosSesion);
    m_departamento->setCampoDescripcion(u"V_NOM"_s);
    ld->addLayout(m_departamento->fila(), 1);

    m_origen = nuevaLista(u"tsOrigen"_s, u"Origen"_s, u"chlbAgeOri"_s, u"chbTodasAgeOri"_s, u"Todas"_s);
    m_destino = nuevaLista(u"tsDestino"_s, u"Destino"_s, u"chlbAgeDes"_s, u"chbTodasAgeDes"_s, u"Todas"_s);
    m_estados = nuevaLista(u"tsUltEstado"_s, u"Último estado"_s, u"chlbEstados"_s, u"chbTodosEstados"_s, u"Todos"_s);
    m_incidencias = nuevaLista(u"tsIncidencias"_s, u"Incidencias"_s, u"chlbTiposInc"_s, u"chbTodasTiposInc"_s, u"Todas"_s);
    auto* cajas = new QVBoxLayout;
    const auto caja = [this, cajas](const QString& nombre, const QString& texto) {
        auto* c = new QCheckBox(texto, m_incidencias);
        c->setObjectName(nombre);
        c->setChecked(true);
        cajas->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this] { actualizaIncidencias(); });
        return c;
    };
    m_chbSinInc = caja(u"chbSinInc"_s, u"Sin incidencias"_s);
    m_chbIncResueltas = caja(u"chbIncResueltas"_s, u"Con incidencias resueltas"_s);
    m_chbIncSinResolver = caja(u"chbIncSinResolver"_s, u"Con incidencias sin resolver"_s);
    cajas->addStretch(1);
    static_cast<QHBoxLayout*>(m_incidencias->layout())->insertLayout(0, cajas);
    m_tiposServ = nuevaLista(u"tsTipoServ"_s, u"Tipo servicio"_s, u"chlbTiposServ"_s, u"chbTodosTiposServ"_s, u"Todos"_s);

    QWidget* campos = nuevaPestana(u"tsCamposPers"_s, u"Campos personalizados"_s);
    auto* lp = new QHBoxLayout(campos);
    auto* campo5 = new QVBoxLayout;
    m_lbCampo5 = new QLabel(u"Campo pers. 5"_s, campos);
    m_lbCampo5->setObjectName(u"lbCampo5"_s);
    m_cbbCampo5 = new QComboBox(campos);
    m_cbbCampo5->setObjectName(u"cbbCampo5"_s);
    m_cbbCampo5->addItems({u"Todos"_s, u"Sí"_s, u"No"_s});
    m_lbCampo5->setBuddy(m_cbbCampo5);
    campo5->addWidget(m_lbCampo5);
    campo5->addWidget(m_cbbCampo5);
    campo5->addStretch(1);
    lp->addLayout(campo5);
    m_condiciones = new RejillaCondiciones(u"grdFiltroDatos"_s, campos);
    lp->addWidget(m_condiciones, 1);
    pnFiltro()->setFixedHeight(190);
}

void TfInfRecCli::creaRejilla()
{
    m_tabla = &fcdmConsultas->tbInfValRec;
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(m_tabla);
    for (const ColumnaInfRecCli& c : infRecCliColumnas) {
        const QString campo = QString::fromUtf16(c.campo);
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf16(c.titulo), c.tag);
    }
    vista->setFooterSummary(vista->columnByField(u"V_COD"_s), widgets::SummaryKind::Count, u"Total: 0 recogida/s"_s);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de recogidas: 0"_s);
    for (const auto& [campo, formato] : infRecCliSumas) {
        widgets::GridColumn* columna = vista->columnByField(QString::fromUtf16(campo));
        vista->setFooterSummary(columna, widgets::SummaryKind::Sum, QString::fromUtf16(formato));
        vista->addGroupSummary(columna, widgets::SummaryKind::Sum, QString::fromUtf16(formato));
    }
    // The bar's buttons act on rows: enabled while the grid shows some.
    connect(vista, &widgets::GridTableView::contentChanged, this, [this] { habilitaBotones(); });
    // Enter or a double click on a row opens its pickup.
    vista->setCellDoubleClickHandler([this] {
        if (QAction* ir = accion(u"acIrRecogida"_s); ir && ir->isEnabled())
            ir->trigger();
    });
}

PaginaListaFiltro* TfInfRecCli::PaginaLista(const QString& nombre) const
{
    for (PaginaListaFiltro* p : m_listas) {
        if (p->objectName() == nombre)
            return p;
    }
    return nullptr;
}

// --- create step ---

void TfInfRecCli::FormCreate()
{
    TfInfBase::FormCreate();
    m_origen->Carga(fcdmConsultas->tbConsAgencias, u"V_COD"_s, u"V_NOM"_s, u"B_ACTIVA <> 0"_s);
    m_destino->CopiaDe(*m_origen);
    m_tiposServ->Carga(fcdmConsultas->tbConsTipoServ, u"V_COD"_s, u"V_DES"_s, QString());
    m_estados->Carga(fcdmConsultas->tbConsTipoEstados, u"V_COD"_s, u"V_DES"_s,
                     filtroTiposAplicables(u"B_ACTIVO <> 0 and (V_APLICABLE = "_s));
    m_incidencias->Carga(fcdmConsultas->tbConsTipoInc, u"V_COD"_s, u"V_DES"_s,
                         filtroTiposAplicables(u"B_ACTIVA <> 0 and (V_APLICABLE = "_s));
    // Each list's selection as the window's preferences keep it.
    for (PaginaListaFiltro* p : std::as_const(m_listas))
        GuardaListaChequeo(*p->chlbLista(), QString(), DirectorioUsuario(u"ini"_s));
    actualizaIncidencias();
}

void TfInfRecCli::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    for (PaginaListaFiltro* p : std::as_const(m_listas))
        RegistraPropiedades(p->chbTodas(), {u"checked"_s});
}

void TfInfRecCli::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    if (!m_pcFiltros)
        return;
    for (widgets::DateEdit* d : {m_cdeDesde, m_cdeHasta})
        setAyudaTeclado(d, u"[F3] Buscar fecha"_s);
    for (CampoCodigo* c : {m_cliDesde, m_cliHasta})
        setAyudaTeclado(c->codigo(), u"[F3] Buscar cliente"_s);
    setAyudaTeclado(m_departamento->codigo(), u"[F3] Buscar departamento"_s);
    for (PaginaListaFiltro* p : std::as_const(m_listas))
        setAyudaTeclado(p->chlbLista(), u"[Espacio] Marcar/Desmarcar"_s);
    setAyudaTeclado(grInfBase(), kTeclasGridInfRecCli + u", [F11] Ir a recogida asociada"_s);
}

// --- show step ---

void TfInfRecCli::FormShow()
{
    TfInfBase::FormShow();
    aplicaPerfilLogin();
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    for (widgets::DateEdit* fecha : {m_cdeDesde, m_cdeHasta}) {
        if (!fecha->date())
            fecha->setDate(hoy);
    }
    TitulosCamposRecogida(*grdInfBase());
    TitulosControlesRecogida(nullptr, nullptr, nullptr, nullptr, m_lbCampo5, nullptr, nullptr, nullptr, nullptr, nullptr);
    m_condiciones->setCampos(ListaCamposPersonalizados(fcdmMantenimientos->tbPrefRecogidas));
}

void TfInfRecCli::aplicaPerfilLogin()
{
    const auto visible = [this](const QString& hoja, bool si) {
        m_pcFiltros->setTabVisible(m_pcFiltros->indexOf(m_pcFiltros->findChild<QWidget*>(hoja)), si);
    };
    const bool personal = SesionActiva.TipoLogin == LoginKind::Branch;
    const bool departamento = SesionActiva.TipoLogin == LoginKind::Department;
    visible(u"tsDepartamento"_s, !personal);
    visible(u"tsClientes"_s, personal);
    if (departamento) {
        m_departamento->codigo()->setText(SesionActiva.CodDepartamento);
        m_departamento->Describe(fcdmMantenimientos->tbCliDep, u"V_NOM"_s, filtroDepartamentosSesion());
        m_departamento->setHabilitado(false);
    }
}

void TfInfRecCli::actualizaIncidencias()
{
    const bool tipos = m_chbIncResueltas->isChecked() || m_chbIncSinResolver->isChecked();
    m_incidencias->chlbLista()->setEnabled(tipos);
    m_incidencias->chbTodas()->setEnabled(tipos);
}

// --- commands ---

FiltroInfRecCli TfInfRecCli::Filtro() const
{
    FiltroInfRecCli f;
    f.tipoFecha = m_rbSolicitud->isChecked() ? FechaInfRecCli::Solicitud : FechaInfRecCli::Recogida;
    if (m_cdeDesde->date())
        f.desde = m_cdeDesde->date()->date();
    if (m_cdeHasta->date())
        f.hasta = m_cdeHasta->date()->date();
    f.focoDesde = m_cdeDesde->focusTarget();
    f.focoHasta = m_cdeHasta->focusTarget();
    f.clienteDesde = m_cliDesde->codigo()->text();
    f.clienteHasta = m_cliHasta->codigo()->text();
    f.departamento = m_departamento->codigo()->text();
    f.estados = m_estados->Lista();
    f.tiposInc = m_incidencias->Lista();
    f.origen = m_origen->Lista();
    f.destino = m_destino->Lista();
    f.tiposServ = m_tiposServ->Lista();
    f.sinIncidencias = m_chbSinInc->isChecked();
    f.incResueltas = m_chbIncResueltas->isChecked();
    f.incSinResolver = m_chbIncSinResolver->isChecked();
    f.condiciones = m_condiciones->Filas();
    f.campo5 = threeWayOf(m_cbbCampo5->currentText());
    return f;
}

void TfInfRecCli::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    const FiltroInfRecCli filtro = Filtro();
    const QueryFragment consulta = ConsultaInfRecCli(filtro);
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    m_textosImpresion = {TituloFechaInfRecCli(filtro.tipoFecha), filtro.desde->toString(u"dd/MM/yyyy"_s),
                         filtro.hasta->toString(u"dd/MM/yyyy"_s)};
    m_consulta = consulta.text();
    m_tabla->close();
    m_tabla->setParam(u"AddSQL"_s, m_consulta);
    m_tabla->open();
}

QStringList TfInfRecCli::CodigosMostrados() const
{
    QStringList codigos;
    const widgets::GridTableView* vista = grdInfBase();
    if (!m_tabla->isActive())
        return codigos;
    const widgets::GridColumn* cod = vista->columnByField(u"V_COD"_s);
    for (int fila = 0; fila < vista->rowCount(); ++fila)
        codigos.append(vista->cellValue(fila, cod).toString());
    return codigos;
}

// Every pickup the grid shows, after a question with their count; the list is then filtered
// again, so that they leave it.
void TfInfRecCli::bbtnValTodosClick()
{
    const QStringList codigos = CodigosMostrados();
    if (codigos.isEmpty())
        return;
    if (MuestraMensaje(rsgConfirmacion, u"Se van a validar %1 recogidas. ¿Desea continuar?"_s.arg(codigos.size()),
                       MB_ICONQUESTION, MB_YESNO)
        != IDYES)
        return;
    remoting::StringArray arrRecogidas;
    for (const QString& c : codigos)
        arrRecogidas.AddValue(c);
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    fClientDataModule->ServicioMantenimientos()->ValidaRecogidas(arrRecogidas);
    MuestraMensaje(rsgInformacion, u"Se han validado %1 recogidas."_s.arg(codigos.size()), MB_ICONINFORMATION, MB_OK);
    bbtnAplicarFiltroClick();
}

void TfInfRecCli::acIrRecogidaExecute()
{
    if (!TablaConFila(*m_tabla))
        return;
    AbreRecogidas(m_tabla->value(u"V_COD"_s).toString(), moaValRec, u"tsRecogida"_s, 0);
}

void TfInfRecCli::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    if (!m_tabla->isActive())
        return;
    const QString clave = u"InfRecCli"_s;
    const QString ordenAnterior = m_tabla->indexFieldNames();
    QStringList orden{u"V_COD_CLI"_s};
    orden += grdInfBase()->sortedFields();
    m_tabla->setIndexFieldNames(orden.join(u';'));
    const auto restaura = qScopeGuard([&] { m_tabla->setIndexFieldNames(ordenAnterior); });
    CargaInforme(clave, 0, false);
    const QStringList textos = m_textosImpresion.size() == 3 ? m_textosImpresion : QStringList{QString(), QString(), QString()};
    AsignaTextoInforme(u"mMemoDesde"_s, textos[1]);
    AsignaTextoInforme(u"mMemoHasta"_s, textos[2]);
    AsignaTextoInforme(u"mMemoFecha"_s, textos[0]);
    ImprimeInforme(clave, grdInfBase(), 0, false, true, true, false);
}

// "Validar todos" only with the menu entry's writing right.
void TfInfRecCli::CompruebaPermisos()
{
    TfInfBase::CompruebaPermisos();
    m_permisoValidar = TienePerfil() && DerechoPerfil() == u"LE";
    habilitaBotones();
}

void TfInfRecCli::habilitaBotones()
{
    if (!m_otros)
        return;
    const bool filas = m_tabla->isActive() && grdInfBase()->rowCount() > 0;
    m_otros->action(u"bbtnValTodos"_s)->setEnabled(m_permisoValidar && filas);
    m_otros->action(u"bbtnIrRecogida"_s)->setEnabled(filas);
    accion(u"acIrRecogida"_s)->setEnabled(filas);
}
