/*
 * Builds the shipment report: a tabbed filter panel over a grid, with commands to open a shipment,
 * send a message, print, or record one action on many shipments. The constructor creates the
 * controls, FormCreate fills the check lists, and FormShow adapts tabs and columns to the login
 * and may preset an alert filter. Applying the filter turns the controls into a FiltroInfEnvios,
 * then into an SQL fragment passed as the AddSQL parameter of tbInfEnvios, which the grid shows.
 * That table and the lookup tables belong to the shared data module, so code that walks them
 * affects whoever else uses them. Two maps tie the panel together: m_combos finds a combo by its
 * object name, and m_codigos holds the codes of each check list in item order.
 */
#include "shipments/windows/TfInfEnvios.h"

#include "data/DataModuleHandlers.h"
#include "data/GridOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/PaginaListaConTodos.h"
#include "framework/forms/MensajeEnvios.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RejillaCondiciones.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/appPerfiles.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/GridTableView.h"
#include "shipments/windows/TfEnviosActMasiva.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTime>
#include <QtCore/QXmlStreamWriter>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <span>
#include <tuple>

using namespace Qt::Literals::StringLiterals;
using widgets::ColumnTag::Entero;
using widgets::ColumnTag::Fecha;
using widgets::ColumnTag::FechaHora;
using widgets::ColumnTag::Hora;
using widgets::ColumnTag::Moneda;
using widgets::ColumnTag::Real;

namespace {

const QString kTeclasFiltro = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kIrAsociado = u"[F9] Ir a envío asociado"_s;
const QString kMarcar = u"[Espacio] Marcar/Desmarcar"_s;

// The grid's columns: field, caption, tag, shown.
struct Columna {
    // Serves both as the table field and as the ending of the column's object name; later lookups
    // go through columnByField with this same text.
    const char* campo;
    const char* titulo;
    // One of the ColumnTag values imported above, or 0 where the column asks for none of them.
    int tag;
    // The starting state only: FormShow and aplicaPerfilCliente change some columns afterwards
    // according to the session.
    bool visible;
};
// Columns are added to the grid in this order. Fields named elsewhere in the class, such as
// V_TRANSITO, V_ALBARAN or F_VALOR, must stay here, because the columnByField results are used
// without a null check.
const Columna kColumnas[] = {
    {"V_TRANSITO", "Tránsito", 0, true}, {"V_COD_AGE_CARGO", "Agencia cargo", 0, true},
    {"V_NOM_AGE_CARGO", "Nombre age. cargo", 0, true}, {"V_COD_AGE_ORI", "Agencia origen", 0, true},
    {"V_NOM_AGE_ORI", "Nombre age. origen", 0, true}, {"V_ALBARAN", "Albarán", 0, true},
    {"V_COD_AGE_DES", "Agencia destino", 0, true}, {"V_NOM_AGE_DES", "Nombre age. destino", 0, true},
    {"V_REF", "Referencia", 0, true}, {"V_REF_2", "Referencia 2", 0, true}, {"V_REF_3", "Referencia 3", 0, true},
    {"D_FEC_HORA_ALTA", "Fecha documentación", Fecha, true}, {"D_FEC_ENTR_PREVISTA", "Fecha de servicio", Fecha, true},
    {"D_FECHA", "Fecha tránsito", Fecha, true}, {"D_FEC_ENTR", "Fecha entrega", Fecha, true},
    {"V_COD_TIPO_SERV", "Tipo servicio", 0, true}, {"V_DES_TIPO_SERV", "Descripción tipo serv.", 0, true},
    {"V_NOM_ORI", "Remitente", 0, true}, {"V_DIR_ORI", "Dirección remitente", 0, true},
    {"V_POB_ORI", "Población remitente", 0, true}, {"V_CP_ORI", "CP remitente", 0, true},
    {"V_NOM_DES", "Destinatario", 0, true}, {"V_POB_DES", "Población destinatario", 0, true},
    {"V_CP_DES", "CP destinatario", 0, true}, {"V_TIPO_VIA_DES", "Vía destinatario", 0, true},
    {"V_DIR_DES", "Dirección destinatario", 0, true}, {"V_NUM_DES", "Núm. destinatario", 0, true},
    {"V_PISO_DES", "Piso destinatario", 0, true}, {"V_TLF_DES", "Teléfono destinatario", 0, true},
    {"V_ULT_CP", "Últ. código postal", 0, false}, {"V_ULT_TIPO_VIA", "Últ. vía", 0, false},
    {"V_ULT_DIR", "Últ. dirección", 0, false}, {"V_ULT_NUM", "Últ. número", 0, false}, {"V_ULT_PISO", "Últ. piso", 0, false},
    {"I_BUL", "Bultos", Entero, true}, {"V_COD_CLI", "Código de cliente", 0, true}, {"V_COD_CLI_DEP", "Departamento", 0, true},
    {"V_NOM_DEP", "Nombre Dep.", 0, true}, {"V_COD_TIPO_EST", "Código estado", 0, true},
    {"V_DES_TIPO_EST", "Descripción estado", 0, true}, {"D_FEC_HORA_ALTA_TIPO_EST", "Fecha/hora alta estado", FechaHora, true},
    {"V_COD_TIPO_INC", "Cód. últ. incidencia", 0, true}, {"V_DES_ULT_INC", "Desc. últ. incidencia", 0, true},
    {"V_OBS", "Observaciones", 0, true}, {"V_PERS_CONTACTO", "Persona de contacto", 0, true},
    {"V_RECEPTOR_POD", "Receptor POD", 0, true}, {"V_DNI_POD", "DNI POD", 0, true},
    {"D_FEC_HORA_ENTR_POD", "Fecha/hora entrega POD", FechaHora, true}, {"F_REEMBOLSO", "Reembolso", Moneda, true},
    {"F_COB_CLI", "Cobro cta. cliente", Moneda, false}, {"F_PORTE_DEB", "Porte debido", Moneda, false},
    {"F_ANTICIPO", "Anticipo", Moneda, false}, {"F_VALOR", "Valor", Moneda, true},
    {"V_COD_TIPO_ACTU", "Cód. últ. actuación", 0, true}, {"V_DES_ULT_ACTU", "Desc. ult. actuación", 0, true},
    {"F_PESO_ORI", "Peso origen", Real, true}, {"F_M3_ORI", "M3 origen", 0, true}, {"F_PESO_VOLPES", "Peso Sorter", Real, true},
    {"F_M3_VOLPES", "M3 sorter", 0, true}, {"V_COD_REP", "Cód. repartidor", 0, true}, {"V_NOM_REP", "Nombre repartidor", 0, true},
    {"F_ALTO_VOLPES", "Alto sorter", 0, false}, {"F_ANCHO_VOLPES", "Ancho sorter", 0, false},
    {"F_LARGO_VOLPES", "Largo sorter", 0, false}, {"V_FRANJA_HORARIA", "Franja horaria", 0, true},
    {"SD_HORA_ENV_INI", "Hora inicio concertada", Hora, false}, {"SD_HORA_ENV_FIN", "Hora fin concertada", Hora, false},
    {"V_CAMPO_1", "V_CAMPO_1", 0, false}, {"V_CAMPO_2", "V_CAMPO_2", 0, false}, {"V_CAMPO_3", "V_CAMPO_3", 0, false},
    {"V_CAMPO_4", "V_CAMPO_4", 0, false}, {"B_CAMPO_5", "B_CAMPO_5", 0, false}, {"V_ASOCIADO_RET", "Envío asociado", 0, true},
    {"V_TIPO_ASOC", "Tipo de envío asociado", 0, true}, {"V_COD_REC_ASOC", "Recogida asociada", 0, true},
    {"V_TIPO_MOD_DES", "Modificación destinatario", 0, true}, {"B_TIENE_DOC", "Con documentación", 0, false},
    {"D_FEC_HORA_ALTA_ULT_DOC", "Fecha/hora alta últ. doc.", FechaHora, false}, {"B_KMC_DES", "Kilómetro cero destino", 0, false},
    {"V_COD_RUTA_DIS", "Cód. ruta distribución", 0, true}, {"V_DES_RUTA_DIS", "Desc. ruta distribución", 0, true},
    {"V_COD_GRUPO_RUTA_DIS", "Cód. zona distribución", 0, true}, {"V_DES_GRUPO_RUTA_DIS", "Desc. zona distribución", 0, true},
    {"B_ALMACEN", "Almacén", 0, true}, {"V_COD_PUN_LEC", "Cód. punto lectura", 0, true},
    {"V_DES_PUN_LEC", "Punto lectura", 0, true}, {"V_COD_AGE_PUN_LEC", "Cód. agencia punto lectura", 0, true},
    {"V_NOM_AGE_PUN_LEC", "Agencia punto lectura", 0, true}, {"D_FEC_HORA_LEC", "Fecha/Hora lectura", FechaHora, true},
    {"D_FEC_ESTACIONAMIENTO", "F. Estacionamiento", Fecha, true}, {"I_NUM_INTENTOS", "Nº. Intentos reparto", Entero, true},
    {"I_NUM_INTENTOS_VERAZ", "Nº. Intentos reparto veraz", Entero, true},
    {"D_FEC_HORA_CONCERTADA_ULT_ACT", "Fecha concertada últ. Actuación", 0, true},
    {"B_PARTE_SINIESTRO", "Parte siniestro", 0, true}, {"V_COD_ULT_REP", "Cód. últ. repartidor", 0, true},
    {"V_NOM_ULT_REP", "Nom. últ. repartidor", 0, true},
};

// The three-way and message combos: name, caption, the three texts when not "Todos", "Sí", "No".
struct Combo {
    // Must begin with a three-letter prefix: tresOpciones cuts it off to name the label, so
    // cbbValor gets the label lbValor.
    const char* nombre;
    const char* titulo;
};
// The order decides the place in the grid, four to a column. These seventeen entries fill rows 0
// to 3, which leaves row 4 free for the time-slot combo that creaPestanasTresOpciones adds by
// hand.
const Combo kTresOpcionesOtras[] = {
    {"cbbAcuse", "Acuse"}, {"cbbSabado", "Sábado"}, {"cbbTecleDes", "Tecl. en destino"}, {"cbbGestOri", "Gestión origen"},
    {"cbbGestDes", "Gestión destino"}, {"cbbRetorno", "Retorno"}, {"cbbReembolso", "Reembolso"}, {"cbbAnticipo", "Anticipo"},
    {"cbbCobCli", "Cob. Cte."}, {"cbbPorteDeb", "Porte debido"}, {"cbbValor", "Valor"}, {"cbbComprobante", "Comprobante"},
    {"cbbPesoSorter", "Peso sorter"}, {"cbbHoraConcertada", "Hora concertada"}, {"cbbEnRevision", "En revisión"},
    {"cbbCampo5", "Campo pers. 5"}, {"cbbModifDest", "Modif. por dest."},
};
const Combo kTresOpcionesTablas[] = {
    {"cbbConCargos", "Con cargos"}, {"cbbConPOD", "Con POD"}, {"cbbConTraz", "Con trazabilidad"},
    {"cbbConTrazRep", "Con trazabilidad de repartidor"}, {"cbbConDoc", "Con documentación"},
    {"cbbConImputacion", "Con imputación"}, {"cbbConIncidencias", "Con incidencias"}, {"cbbResuelta", "Resuelta"},
    {"cbbConSeguimiento", "Con seguimiento"}, {"cbbGrave", "Grave"},
};
// The position matters beyond the layout: Filtro stores the choice of entry i in mensajes[i], so
// this order must agree with the one FiltroInfEnvios expects, and there must be at least as many
// entries as that array has.
const Combo kMensajes[] = {
    {"cbbEmailAE", "E-mail alta de envío"}, {"cbbEmailEE", "E-mail entrega de envío"},
    {"cbbEmailGI", "E-mail generación de incidencia"}, {"cbbEmailRI", "E-mail resolución de incidencia"},
    {"cbbSmsAE", "SMS alta de envío"}, {"cbbSmsEE", "SMS entrega de envío"},
    {"cbbSmsGI", "SMS generación de incidencia"}, {"cbbSmsRI", "SMS resolución de incidencia"},
};
// The position of each text is cast to TipoFechaInfEnvios in Filtro, and creaFechas and
// presetsAlerta select by casting the other way. A text inserted or moved without the enum would
// make the query use another date column.
const char* const kFechas[] = {"Documentación", "Tránsito", "Entrega", "Alta últ. estado", "Alta últ. incidencia",
                               "Comprobante", "Asignación", "Servicio"};
// These combos are created and then hidden together with their labels. They stay in m_combos, so
// Filtro and RegistraPreferencias still find them by name.
const char* const kHiddenAtDesign[] = {"cbbSabado", "cbbGestOri", "cbbGestDes", "cbbAnticipo", "cbbCobCli", "cbbPorteDeb"};

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

// Creates the filters before the grid and the grid before the extra button bar. The message button
// starts disabled until a suitable row gets the focus, and the mass action button starts hidden
// until FormCreate knows the session's rights.
TfInfEnvios::TfInfEnvios(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfEnvios"_s);
    setWindowTitle(u"Informe de envíos"_s);
    creaFiltros();
    creaRejilla();
    const QList<std::pair<QString, QString>> botones = {{u"bbtnEnvios"_s, u"Ir a envío"_s},
                                                        {u"bbtnGenerarMensaje"_s, u"Enviar mensaje"_s},
                                                        {u"bbtnGrabaActuacionMasiva"_s, u"Grabar actuación masiva"_s}};
    widgets::BarManager* otros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s, botones);
    otros->action(u"bbtnGenerarMensaje"_s)->setEnabled(false);
    otros->action(u"bbtnGrabaActuacionMasiva"_s)->setVisible(false);
    connect(otros, &widgets::BarManager::triggered, this, [this, otros](const QString& name) {
        QAction* boton = otros->action(name);
        // The bar reports only a name, so the action's state is checked again here; a name
        // arriving for a hidden or disabled button runs nothing.
        if (!boton->isVisible() || !boton->isEnabled())
            return;
        EjecutaComando([this, name] {
            if (name == u"bbtnEnvios")
                acIrEnvioExecute();
            else if (name == u"bbtnGrabaActuacionMasiva")
                bbtnGrabaActuacionMasivaClick();
            else if (name == u"bbtnGenerarMensaje")
                bbtnGenerarMensajeClick();
        });
    });
    // The same command as the bbtnEnvios button, reached through the window's own action, which
    // the grid's double click also triggers.
    connect(accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrEnvioExecute(); }); });
}

TfInfEnvios::~TfInfEnvios() = default;

// Adds a page holding a check list and its "all" box, and returns the list still empty;
// cargaListas fills it later. The page goes after the existing ones, which lets callers reach it
// as the last tab straight after the call.
widgets::CheckList* TfInfEnvios::pestanaLista(const QString& pestana, const QString& titulo, const QString& nombreLista,
                                              const QString& caja, const QString& textoCaja)
{
    auto* hoja = new PaginaListaConTodos<>({pestana, titulo, nombreLista, caja, textoCaja}, {.cajaAlLado = true, .cajaCentrada = true},
                                            m_pcRangoAgencias);
    m_pcRangoAgencias->addTab(hoja, titulo);
    return hoja->chlbLista();
}

QComboBox* TfInfEnvios::tresOpciones(QWidget* padre, const QString& nombre, const QString& titulo)
{
    auto* combo = new QComboBox(padre);
    combo->setObjectName(nombre);
    combo->addItems({u"Todos"_s, u"Sí"_s, u"No"_s});
    auto* etiqueta = new QLabel(titulo, padre);
    // The label's name derives from the combo's, and creaPestanasTresOpciones relies on it to find
    // labels: cbbSabado gives lbSabado.
    etiqueta->setObjectName(u"lb"_s + nombre.mid(3));
    etiqueta->setBuddy(combo);
    if (auto* grid = qobject_cast<QGridLayout*>(padre->layout())) {
        // Each earlier combo left two items in the grid, so half the count is this combo's index.
        // The sixth one has n = 5: row 5 % 4 = 1, label in column (5 / 4) * 2 = 2 and combo in
        // column 3.
        const int n = grid->count() / 2;
        grid->addWidget(etiqueta, n % 4, (n / 4) * 2);
        grid->addWidget(combo, n % 4, (n / 4) * 2 + 1);
    }
    m_combos.insert(nombre, combo);
    return combo;
}

// Creates the tabs in the order they are shown. The order is also a requirement: creaPestanaCargo
// takes its page as tab 0, and the grouped customers page is hidden as the last tab. The final
// actualizaHabilitados touches controls from several tabs, so it can run only when they all exist.
void TfInfEnvios::creaFiltros()
{
    pnFiltro()->setFixedHeight(230);
    auto* layout = new QHBoxLayout(pnFiltro());
    m_pcRangoAgencias = new QTabWidget(pnFiltro());
    m_pcRangoAgencias->setObjectName(u"pcRangoAgencias"_s);
    layout->addWidget(m_pcRangoAgencias, 1);
    layout->addWidget(creaFechas());

    creaPestanaCargo();
    m_chlbAgeOri = pestanaLista(u"tsAgeOri"_s, u"&Origen"_s, u"chlbAgeOri"_s, u"chbTodasAgeOri"_s, u"Todas"_s);
    m_chlbAgeDes = pestanaLista(u"tsAgeDes"_s, u"Desti&no"_s, u"chlbAgeDes"_s, u"chbTodasAgeDes"_s, u"Todas"_s);
    creaPestanaDepartamentos();
    m_chlbTipoServ = pestanaLista(u"tsTipoServ"_s, u"Tipo &servicio"_s, u"chlbTipoServ"_s, u"chbTodosTipoServ"_s, u"Todos"_s);
    creaPestanaEstado();
    m_chlbSalRuta = pestanaLista(u"tsSalRuta"_s, u"Salida &ruta"_s, u"chlbSalRuta"_s, u"chbTodasSalRuta"_s, u"Todas"_s);
    const QList<QCheckBox*> transito =
        hojaCajas(u"tsTransito"_s, u"&Tránsito"_s, {{u"chbEnvio"_s, u"Envío"_s}, {u"chbRecogida"_s, u"Recogida"_s}, {u"chbInterciudad"_s, u"Interciudad"_s}});
    // hojaCajas returns the boxes in the order of the pairs passed in, so these indexes follow the
    // list in the call above.
    m_chbEnvio = transito[0];
    m_chbRecogida = transito[1];
    m_chbInterciudad = transito[2];
    creaPestanasTresOpciones();
    const QList<QCheckBox*> tipos =
        hojaCajas(u"tsTipoEnv"_s, u"Tipo de en&víos"_s, {{u"chbLocal"_s, u"Local"_s}, {u"chbRegional"_s, u"Regional"_s}, {u"chbNacional"_s, u"Nacional"_s}});
    m_chbLocal = tipos[0];
    m_chbRegional = tipos[1];
    m_chbNacional = tipos[2];
    creaPestanaMensajes();
    creaPestanaCamposPersonalizados();
    m_chlbClientesAgrupados = pestanaLista(u"tsClientesAgrupados"_s, u"Clientes a&grupados"_s, u"chlbClientesAgrupados"_s,
                                           u"chbTodosClientesAgrupados"_s, u"Todos"_s);
    // Stays hidden unless cargaListas finds grouped customers for a customer login.
    m_pcRangoAgencias->setTabVisible(m_pcRangoAgencias->count() - 1, false);
    // The designed state, which the profile's defaults record, follows the panel's rules.
    actualizaHabilitados();
}

// Creates the date type combo and the two date edits without giving the edits a value; FormShow
// puts today in whichever is still empty.
QFrame* TfInfEnvios::creaFechas()
{
    auto* fechas = new QFrame(pnFiltro());
    fechas->setObjectName(u"pnFechas"_s);
    auto* fl = new QGridLayout(fechas);
    m_cbbFechas = new QComboBox(fechas);
    m_cbbFechas->setObjectName(u"cbbFechas"_s);
    for (const char* f : kFechas)
        m_cbbFechas->addItem(u8(f));
    m_cbbFechas->setCurrentIndex(int(TipoFechaInfEnvios::Transito));
    m_cdeDesde = new widgets::DateEdit(fechas);
    m_cdeDesde->setObjectName(u"cdeDesde"_s);
    m_cdeHasta = new widgets::DateEdit(fechas);
    m_cdeHasta->setObjectName(u"cdeHasta"_s);
    fl->addWidget(new QLabel(u"Buscar por fecha de"_s, fechas), 0, 0);
    fl->addWidget(m_cbbFechas, 0, 1);
    fl->addWidget(new QLabel(u"Desde"_s, fechas), 1, 0);
    fl->addWidget(m_cdeDesde, 1, 1);
    fl->addWidget(new QLabel(u"Hasta"_s, fechas), 2, 0);
    fl->addWidget(m_cdeHasta, 2, 1);
    return fechas;
}

QGridLayout* TfInfEnvios::rangoCodigos(Rango& r, QWidget* padre, const QString& sufijo)
{
    auto* rejilla = new QGridLayout;
    r.todos = new QCheckBox(u"Todos"_s, padre);
    r.todos->setObjectName(u"chbTodos"_s + sufijo);
    r.todos->setChecked(true);
    rejilla->addWidget(r.todos, 0, 0, 1, 3);
    int columna = 0;
    for (auto [edit, nombre, titulo] : {std::tuple{&r.desde, u"Desde"_s, u"Desde"_s}, {&r.hasta, u"Hasta"_s, u"Hasta"_s},
                                        {&r.lista, u"Lista"_s, u"Lista"_s}}) {
        *edit = new QLineEdit(padre);
        (*edit)->setObjectName(u"ed"_s + nombre + sufijo);
        auto* etiqueta = new QLabel(titulo, padre);
        etiqueta->setObjectName(u"lb"_s + nombre + sufijo);
        etiqueta->setBuddy(*edit);
        // Appended as from, to and list; actualizaHabilitados reads exactly indexes 0 to 2.
        r.etiquetas.append(etiqueta);
        rejilla->addWidget(etiqueta, 1, columna);
        rejilla->addWidget(*edit, 2, columna, 1, 1);
        ++columna;
    }
    rejilla->setColumnStretch(2, 1);
    // Connected after the setChecked(true) above. Connected earlier, that first toggle would run
    // actualizaHabilitados while m_chlbEstadoPasado and the combos it uses have not been created.
    connect(r.todos, &QCheckBox::toggled, this, [this] { actualizaHabilitados(); });
    return rejilla;
}

// Adds a tab with a row of boxes, all checked at first, and returns them in the order given, which
// callers use to tell them apart.
QList<QCheckBox*> TfInfEnvios::hojaCajas(const QString& nombre, const QString& titulo, const QList<std::pair<QString, QString>>& cajas)
{
    auto* hoja = new QWidget(m_pcRangoAgencias);
    hoja->setObjectName(nombre);
    auto* l = new QHBoxLayout(hoja);
    QList<QCheckBox*> out;
    for (const auto& [n, t] : cajas) {
        auto* box = new QCheckBox(t, hoja);
        box->setObjectName(n);
        box->setChecked(true);
        l->addWidget(box);
        out.append(box);
    }
    m_pcRangoAgencias->addTab(hoja, titulo);
    return out;
}

QWidget* TfInfEnvios::hojaCombos(const QString& nombre, const QString& titulo)
{
    auto* hoja = new QWidget(m_pcRangoAgencias);
    hoja->setObjectName(nombre);
    // The page owns this layout once constructed with it. tresOpciones looks it up through the
    // page to place its combos.
    new QGridLayout(hoja);
    m_pcRangoAgencias->addTab(hoja, titulo);
    return hoja;
}

// Puts the customer range beside the list of cargo agencies. It must create the first tab of all,
// because it reaches its own page as widget(0); any tab added before it would receive the customer
// filter instead.
void TfInfEnvios::creaPestanaCargo()
{
    m_chlbAgeCar = pestanaLista(u"tsAgeCar"_s, u"&Cargo"_s, u"chlbAgeCar"_s, u"chbTodasAgeCar"_s, u"Todas"_s);
    auto* clientes = new QFrame(m_pcRangoAgencias->widget(0));
    clientes->setObjectName(u"gbFiltroClientes"_s);
    m_pcRangoAgencias->widget(0)->layout()->addWidget(clientes);
    auto* cajaClientes = new QVBoxLayout(clientes);
    cajaClientes->addWidget(new QLabel(u"Filtro de clientes"_s, clientes));
    cajaClientes->addLayout(rangoCodigos(m_clientes, clientes, u"Cli"_s));
    cajaClientes->addStretch(1);
}

void TfInfEnvios::creaPestanaDepartamentos()
{
    // Every login sees the departments: customer and department logins filter by them too.
    auto* departamentos = new QWidget(m_pcRangoAgencias);
    departamentos->setObjectName(u"tsDepartamentos"_s);
    auto* cajaDepartamentos = new QVBoxLayout(departamentos);
    cajaDepartamentos->addLayout(rangoCodigos(m_departamentos, departamentos, u"Dep"_s));
    cajaDepartamentos->addStretch(1);
    m_pcRangoAgencias->addTab(departamentos, u"&Departamentos"_s);
}

// Adds to the latest-state page a second list of states with two boxes that say whether the
// shipment has passed through them or not. The two boxes exclude each other, and both may be off,
// in which case the second list is disabled.
void TfInfEnvios::creaPestanaEstado()
{
    m_chlbEstadoUlt = pestanaLista(u"tsEstadoUlt"_s, u"&Estado"_s, u"chlbEstadoUlt"_s, u"chbTodosEstadoUlt"_s, u"Todos"_s);
    // pestanaLista has just appended the page, so it is the last tab.
    QWidget* estado = m_pcRangoAgencias->widget(m_pcRangoAgencias->count() - 1);
    m_chbHayaPasado = new QCheckBox(u"Haya pasado por"_s, estado);
    m_chbHayaPasado->setObjectName(u"chbHayaPasado"_s);
    m_chbNoHayaPasado = new QCheckBox(u"No haya pasado por"_s, estado);
    m_chbNoHayaPasado->setObjectName(u"chbNoHayaPasado"_s);
    m_chlbEstadoPasado = new widgets::CheckList(estado);
    m_chlbEstadoPasado->setObjectName(u"chlbEstadoPasado"_s);
    for (QWidget* w : {static_cast<QWidget*>(m_chbHayaPasado), static_cast<QWidget*>(m_chbNoHayaPasado), static_cast<QWidget*>(m_chlbEstadoPasado)})
        estado->layout()->addWidget(w);
    for (QCheckBox* box : {m_chbHayaPasado, m_chbNoHayaPasado}) {
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            // Unchecking the other box fires its own toggled with on = false, which skips this
            // branch, so the calls do not go round in circles. The box just checked already counts
            // as checked in that inner call, and the list stays enabled.
            if (on)
                (box == m_chbHayaPasado ? m_chbNoHayaPasado : m_chbHayaPasado)->setChecked(false);
            actualizaHabilitados();
        });
    }
}

// Fills the two tabs of Sí/No filters, adds the time-slot combo, hides the combos of
// kHiddenAtDesign and connects those that trigger a refresh of the enabled state. The connections
// come last, when the combos that actualizaHabilitados reads are in m_combos.
void TfInfEnvios::creaPestanasTresOpciones()
{
    QWidget* tablas = hojaCombos(u"tsOtrasTablas"_s, u"Otras ta&blas"_s);
    for (const Combo& c : kTresOpcionesTablas)
        tresOpciones(tablas, u8(c.nombre), u8(c.titulo));
    QWidget* otras = hojaCombos(u"tsOtras"_s, u"Otr&as"_s);
    for (const Combo& c : kTresOpcionesOtras)
        tresOpciones(otras, u8(c.nombre), u8(c.titulo));
    // The label has the name tresOpciones derived from cbbValor, so it can be found only after the
    // loop above.
    m_lbValor = findChild<QLabel*>(u"lbValor"_s);
    auto* franja = new QComboBox(otras);
    franja->setObjectName(u"cbbFranjaHoraria"_s);
    // Filtro casts the chosen index to FranjaFiltro, so the order of these four texts is part of
    // the filter's meaning.
    franja->addItems({u"Todas"_s, u"(Sin franja)"_s, u"Mañana"_s, u"Tarde"_s});
    // Row 4 lies just below the four rows that tresOpciones uses. Its cells are given by hand
    // because this combo has four choices and is not created by that method.
    static_cast<QGridLayout*>(otras->layout())->addWidget(new QLabel(u"Franja horaria"_s, otras), 4, 0);
    static_cast<QGridLayout*>(otras->layout())->addWidget(franja, 4, 1);
    m_combos.insert(franja->objectName(), franja);
    for (const char* oculto : kHiddenAtDesign) {
        m_combos.value(u8(oculto))->setVisible(false);
        findChild<QLabel*>(u"lb"_s + u8(oculto).mid(3))->setVisible(false);
    }
    for (const char* regla : {"cbbConIncidencias", "cbbConSeguimiento", "cbbConImputacion", "cbbConDoc"})
        connect(m_combos.value(u8(regla)), &QComboBox::currentIndexChanged, this, [this] { actualizaHabilitados(); });
}

void TfInfEnvios::creaPestanaMensajes()
{
    QWidget* mensajes = hojaCombos(u"tsMensajes"_s, u"&Mensajes"_s);
    for (const Combo& c : kMensajes) {
        QComboBox* combo = tresOpciones(mensajes, u8(c.nombre), u8(c.titulo));
        combo->clear();
        combo->addItems({u"Todos"_s, u"Con mensaje"_s, u"Sin mensaje"_s});
    }
}

// Offers a four-row condition grid over the customer's own fields 1 to 4, whose rows Filtro copies
// through Filas(). Field 5 is not part of it: it has its own Sí/No combo, cbbCampo5.
void TfInfEnvios::creaPestanaCamposPersonalizados()
{
    auto* campos = new QWidget(m_pcRangoAgencias);
    campos->setObjectName(u"tsCamposPersonalizados"_s);
    auto* cl = new QHBoxLayout(campos);
    DisposicionCondiciones disposicion;
    disposicion.campos = {u"Campo 1"_s, u"Campo 2"_s, u"Campo 3"_s, u"Campo 4"_s};
    disposicion.conexion = u"Conexión"_s;
    disposicion.filas = 4;
    disposicion.navegador = false;
    disposicion.numerosFila = true;
    m_grdFiltroDatos = new RejillaCondiciones(u"grdFiltroDatos"_s, disposicion, campos);
    cl->addWidget(m_grdFiltroDatos);
    m_pcRangoAgencias->addTab(campos, u"Campos &personalizados"_s);
}

// Binds the grid to the shared tbInfEnvios table, adds the columns, translates coded values into
// words and sets the totals. No query runs here; the table is opened by bbtnAplicarFiltroClick.
void TfInfEnvios::creaRejilla()
{
    m_tabla = &fcdmConsultas->tbInfEnvios;
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(m_tabla);
    for (const Columna& c : kColumnas) {
        widgets::GridColumn* columna = vista->addColumn(u"grdInfBase"_s + u8(c.campo), u8(c.campo), u8(c.titulo), c.tag);
        columna->setVisible(c.visible);
    }
    // The table holds one-letter codes and the grid shows words: a row with "P" reads "Envío", one
    // with "R" reads "Recogida".
    vista->columnByField(u"V_TRANSITO"_s)
        ->setImageItems({{u" "_s, QString(), -1}, {u"P"_s, u"Envío"_s, -1}, {u"R"_s, u"Recogida"_s, -1}, {u"I"_s, u"Inter."_s, -1}});
    vista->columnByField(u"V_FRANJA_HORARIA"_s)->setImageItems({{u" "_s, QString(), -1}, {u"M"_s, u"Mañana"_s, -1}, {u"T"_s, u"Tarde"_s, -1}});
    vista->columnByField(u"V_TIPO_ASOC"_s)
        ->setImageItems({{u"RET"_s, u"Retorno"_s, -1}, {u"ACU"_s, u"Acuse"_s, -1}, {u"DEV"_s, u"Devuelto"_s, -1}, {u"REC"_s, u"Recanalizado"_s, -1}});
    vista->setFooterSummary(vista->columnByField(u"V_ALBARAN"_s), widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    for (const char* suma : {"F_REEMBOLSO", "F_VALOR", "I_BUL", "F_PESO_ORI"})
        vista->setFooterSummary(vista->columnByField(u8(suma)), widgets::SummaryKind::Sum);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de envíos: 0"_s);
    vista->addGroupSummary(vista->columnByField(u"F_REEMBOLSO"_s), widgets::SummaryKind::Sum);
    vista->addGroupSummary(vista->columnByField(u"F_VALOR"_s), widgets::SummaryKind::Sum);
    // A double click or Enter on a row goes to its shipment, as "Ir a envío" does.
    vista->setCellDoubleClickHandler([this] {
        // Goes through the action instead of calling the command, so that the right set in
        // CompruebaPermisos also holds for the double click.
        if (QAction* ir = accion(u"acIrEnvio"_s); ir && ir->isEnabled())
            ir->trigger();
    });
    connect(vista, &widgets::GridTableView::focusedRowChanged, this, [this] {
        // A message can be sent only from a row whose cargo agency is the session's own. With the
        // table closed or empty the test stops before reading a value, and the button is disabled.
        const bool propia = m_tabla->isActive() && m_tabla->recordCount() > 0
                            && m_tabla->value(u"V_COD_AGE_CARGO"_s).toString() == SesionActiva.CodAgencia;
        // The bar is looked up by name and may be null, since the constructor creates it after
        // this grid.
        if (auto* otros = findChild<widgets::BarManager*>(u"barmngOtros"_s))
            otros->action(u"bbtnGenerarMensaje"_s)->setEnabled(propia);
    });
}

// --- create step ---

void TfInfEnvios::FormCreate()
{
    // The base step runs first; the lists and the button's visibility are then set for the current
    // session.
    TfInfBase::FormCreate();
    if (SesionActiva.TipoLogin == LoginKind::Customer) {
        dataset::MemTable& agrupados = fcdmConsultas->tbConsCliClientesAgrupados;
        // The grouped customers table is shared and may still hold another customer's parameters.
        // It is closed and given new ones only if the agency or the customer differs; otherwise
        // what is already loaded serves again.
        if (agrupados.param(u"V_COD_AGE"_s).value_or(core::Variant()).toString() != SesionActiva.CodAgencia
            || agrupados.param(u"V_COD_CLI"_s).value_or(core::Variant()).toString() != SesionActiva.CodCliente) {
            agrupados.close();
            agrupados.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
            agrupados.setParam(u"V_COD_CLI"_s, SesionActiva.CodCliente);
        }
    }
    cargaListas();
    if (auto* otros = findChild<widgets::BarManager*>(u"barmngOtros"_s))
        otros->action(u"bbtnGrabaActuacionMasiva"_s)->setVisible(SesionActiva.AdminAvanzado);
    actualizaHabilitados();
}

// Fills the check lists from the lookup tables and keeps their codes in m_codigos. Item i of a
// list must correspond to code i of its entry there: lista and presetsAlerta translate marks into
// codes by position, so a list sorted or extended without its codes would filter by the wrong
// ones.
void TfInfEnvios::cargaListas()
{
    const auto carga = [this](dataset::MemTable& tabla, widgets::CheckList* lista, const QString& codigo, const QString& descripcion,
                              const QString& filtro) {
        QStringList codigos;
        CargaListaChequeo(tabla, *lista, codigo, descripcion, codigos, filtro, QString(), QString(), true, false, 0, false);
        m_codigos.insert(lista, codigos);
    };
    // Repeats a loaded list in another one, codes included. Agencies are read once for cargo,
    // origin and destination, and the states once for both state lists.
    const auto copia = [this](const widgets::CheckList* origen, widgets::CheckList* destino) {
        for (int i = 0; i < origen->itemCount(); ++i)
            destino->addItem(origen->itemCode(i), origen->itemText(i), true);
        m_codigos.insert(destino, m_codigos.value(origen));
    };
    carga(fcdmConsultas->tbConsAgencias, m_chlbAgeCar, u"V_COD"_s, u"V_NOM"_s, u"B_ACTIVA <> 0"_s);
    copia(m_chlbAgeCar, m_chlbAgeOri);
    copia(m_chlbAgeCar, m_chlbAgeDes);
    carga(fcdmConsultas->tbConsTipoServ, m_chlbTipoServ, u"V_COD"_s, u"V_DES"_s, QString());
    carga(fcdmConsultas->tbConsTipoEstados, m_chlbEstadoUlt, u"V_COD"_s, u"V_DES"_s,
          u"B_ACTIVO <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E')"_s);
    copia(m_chlbEstadoUlt, m_chlbEstadoPasado);
    carga(fcdmConsultas->tbConsSalRuta, m_chlbSalRuta, u"V_COD"_s, u"V_DES"_s, QString());
    QList<widgets::CheckList*> listas = {m_chlbAgeCar, m_chlbAgeOri, m_chlbAgeDes, m_chlbTipoServ, m_chlbEstadoUlt, m_chlbSalRuta};
    if (SesionActiva.TipoLogin == LoginKind::Customer) {
        carga(fcdmConsultas->tbConsCliClientesAgrupados, m_chlbClientesAgrupados, u"V_COD_CLI_AGRU"_s, u"V_NOM_CLI_AGRU"_s, QString());
        listas.append(m_chlbClientesAgrupados);
        // The list's parent is its tab page, which is how the tab is found. Without grouped
        // customers the tab remains hidden.
        m_pcRangoAgencias->setTabVisible(m_pcRangoAgencias->indexOf(m_chlbClientesAgrupados->parentWidget()),
                                         m_chlbClientesAgrupados->itemCount() > 0);
    }
    // Each list after its box, as designed or as the profile left it.
    for (widgets::CheckList* l : listas) {
        if (QCheckBox* box = l->allBox())
            MarcaListaChequeo(*l, box->isChecked());
    }
    // Joins only now because it was created as a bare list with no "all" box, so the marking step
    // above does not concern it.
    listas.append(m_chlbEstadoPasado);
    for (widgets::CheckList* l : listas)
        GuardaListaChequeo(*l, QString(), DirectorioUsuario(u"ini"_s));
}

// Registers the controls whose state is kept as preferences. Combos are registered by index and
// not by text, so a choice inserted before others would change what an index already kept stands
// for. The date edits are not registered here.
void TfInfEnvios::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    RegistraPropiedades(m_cbbFechas, {u"currentIndex"_s});
    for (const std::span<const Combo> grupo : {std::span<const Combo>(kTresOpcionesTablas), std::span<const Combo>(kTresOpcionesOtras),
                                               std::span<const Combo>(kMensajes)})
        for (const Combo& c : grupo)
            RegistraPropiedades(m_combos.value(u8(c.nombre)), {u"currentIndex"_s});
    for (QCheckBox* caja : findChildren<QCheckBox*>()) {
        // The "all" boxes are recognised by caption, which covers those of the list pages and of
        // the two code ranges. A box with another caption would need its own registration, like
        // those below.
        if (caja->text() == u"Todas" || caja->text() == u"Todos")
            RegistraPropiedades(caja, {u"checked"_s});
    }
    for (QCheckBox* caja : {m_chbHayaPasado, m_chbNoHayaPasado, m_chbEnvio, m_chbRecogida, m_chbInterciudad, m_chbLocal, m_chbRegional,
                            m_chbNacional})
        RegistraPropiedades(caja, {u"checked"_s});
    for (widgets::CheckList* estados : {m_chlbEstadoUlt, m_chlbEstadoPasado})
        RegistraPropiedades(estados, {u"enabled"_s});
    for (const Rango* r : {&m_clientes, &m_departamentos})
        for (QLineEdit* e : {r->desde, r->hasta, r->lista})
            RegistraPropiedades(e, {u"text"_s});
}

// --- show step ---

void TfInfEnvios::FormShow()
{
    // The order of the steps below matters: today's date fills the gaps, the customer profile
    // narrows the panel, and the alert presets come after both and overwrite the dates.
    TfInfBase::FormShow();
    const bool personal = SesionActiva.TipoLogin == LoginKind::Branch;
    const int cargo = m_pcRangoAgencias->indexOf(findChild<QWidget*>(u"tsAgeCar"_s));
    m_pcRangoAgencias->setTabVisible(cargo, personal);
    // A branch login starts on the cargo tab. For other logins that tab is hidden, so the window
    // opens on the origin tab.
    m_pcRangoAgencias->setCurrentIndex(personal ? cargo : m_pcRangoAgencias->indexOf(findChild<QWidget*>(u"tsAgeOri"_s)));
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    for (widgets::DateEdit* fecha : {m_cdeDesde, m_cdeHasta}) {
        // Only an empty edit gets today's date; one that already has a value keeps it.
        if (!fecha->date())
            fecha->setDate(hoy);
    }
    m_pcRangoAgencias->setTabVisible(m_pcRangoAgencias->indexOf(findChild<QWidget*>(u"tsTipoEnv"_s)),
                                     SesionActiva.TipoUsuario == u"1" || SesionActiva.TipoUsuario == u"3");
    if (SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department)
        aplicaPerfilCliente();
    if (m_modo == TInfEnvModoApertura::iemaAlertaEnvNoEntr)
        presetsAlerta();
    // The declared value is shown only to the agency named by this variable: label, combo and
    // column change together. If the variable is unassigned, the three keep the state they already
    // had.
    const core::Variant central = datamodule::generalVariable(fcdmConsultas->tbConsVarGen, u"CodAgeCentral"_s);
    if (!central.isUnassigned()) {
        const bool visible = central.toString() == SesionActiva.CodAgencia;
        m_lbValor->setVisible(visible);
        m_combos.value(u"cbbValor"_s)->setVisible(visible);
        grdInfBase()->columnByField(u"F_VALOR"_s)->setVisible(visible);
    }
}

void TfInfEnvios::aplicaPerfilCliente()
{
    const dataset::MemTable* perfil = &fClientDataModule->tbPerfilesAv;
    bool algunaTabla = false;
    // Returns the option as found and also remembers whether some option was true, which decides
    // at the end whether the tab of related tables is shown.
    const auto opcion = [&](const char* clave) {
        const std::optional<bool> valor = OpcionPerfilAv(perfil, u8(clave));
        algunaTabla = algunaTabla || valor.value_or(false);
        return valor;
    };
    const auto habilita = [this](std::initializer_list<const char*> combos, bool on) {
        for (const char* c : combos)
            m_combos.value(u8(c))->setEnabled(on);
    };
    const auto columnas = [this](std::initializer_list<const char*> campos, bool on) {
        for (const char* c : campos)
            grdInfBase()->columnByField(u8(c))->setVisible(on);
    };
    // The condition tests whether the option exists, not whether it is true; its value is *v. An
    // option present with false therefore enters the block and hides the tab and its columns,
    // while a missing one skips it.
    if (const auto v = opcion("PesEstados")) {
        m_pcRangoAgencias->setTabVisible(m_pcRangoAgencias->indexOf(findChild<QWidget*>(u"tsEstadoUlt"_s)), *v);
        columnas({"V_COD_TIPO_EST", "V_DES_TIPO_EST", "D_FEC_HORA_ALTA_TIPO_EST"}, *v);
    }
    if (const auto v = opcion("PesCargos"))
        habilita({"cbbConCargos"}, *v);
    if (const auto v = opcion("PesSeg"))
        habilita({"cbbConSeguimiento", "cbbGrave"}, *v);
    if (const auto v = opcion("PesInci")) {
        habilita({"cbbConIncidencias", "cbbResuelta"}, *v);
        columnas({"V_COD_TIPO_INC", "V_DES_ULT_INC", "V_COD_TIPO_ACTU", "V_DES_ULT_ACTU"}, *v);
    }
    if (const auto v = opcion("PesTraz"))
        habilita({"cbbConTraz"}, *v);
    if (const auto v = opcion("PesTrazRep"))
        habilita({"cbbConTrazRep"}, *v);
    // With one option granted the tab appears, even if other combos in it are disabled. With every
    // option false or missing it is hidden.
    m_pcRangoAgencias->setTabVisible(m_pcRangoAgencias->indexOf(findChild<QWidget*>(u"tsOtrasTablas"_s)), algunaTabla);
}

// Sets the panel to find today's overdue deliveries: delivery date today, destination the
// session's agency, services whose time limit has passed, and shipments that have not been through
// a delivered state. It only prepares the controls and does not run the query.
void TfInfEnvios::presetsAlerta()
{
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    m_cdeDesde->setDate(hoy);
    m_cdeHasta->setDate(hoy);
    m_cbbFechas->setCurrentIndex(int(TipoFechaInfEnvios::Entrega));
    const auto marcaSolo = [this](widgets::CheckList* lista, const QStringList& codigos) {
        // lista() reports the "all" box as well as the marked codes, so the box has to be off for
        // a partial choice to count as one. It is cleared before the items are marked one by one.
        // The list must have such a box, as there is no null check.
        lista->allBox()->setChecked(false);
        const QStringList& todos = m_codigos.value(lista);
        for (int i = 0; i < lista->itemCount(); ++i)
            lista->setItemChecked(i, codigos.contains(todos.value(i)));
    };
    marcaSolo(m_chlbAgeDes, {SesionActiva.CodAgencia});
    dataset::MemTable& servicios = fcdmConsultas->tbConsTipoServ;
    if (!servicios.isActive())
        servicios.open();
    QStringList vencidos;
    const QString ahora = QTime::currentTime().toString(u"hh:mm"_s);
    for (servicios.first(); !servicios.eof(); servicios.next()) {
        const core::Variant limite = servicios.value(u"D_HORA_LIM_ENT"_s);
        // Both times are zero-padded 24-hour texts, so comparing them as text follows the clock:
        // "09:30" comes before "10:05". With a limit of 14:00 the service is not overdue at 14:00
        // but is at 14:01. A service without a limit is never added.
        if (!limite.isNull() && !limite.isUnassigned() && limite.toDateTime().time().toString(u"hh:mm"_s) < ahora)
            vencidos.append(servicios.value(u"V_COD"_s).toString());
    }
    marcaSolo(m_chlbTipoServ, vencidos);
    // The toggle also unchecks the opposite box and enables the list of states, through the
    // handler set in creaPestanaEstado.
    m_chbNoHayaPasado->setChecked(true);
    QStringList entregados;
    for (const char* variable : {"EstEntregado", "EstEntrRep"}) {
        const core::Variant v = datamodule::generalVariable(fcdmConsultas->tbConsVarGen, u8(variable));
        // A variable that is not defined adds nothing, so the list may end with two, one or no
        // states marked.
        if (!v.isUnassigned())
            entregados.append(v.toString());
    }
    // Marked by hand instead of with marcaSolo, which would dereference the "all" box this list
    // does not have.
    for (int i = 0; i < m_chlbEstadoPasado->itemCount(); ++i)
        m_chlbEstadoPasado->setItemChecked(i, entregados.contains(m_codigos.value(m_chlbEstadoPasado).value(i)));
    for (QCheckBox* box : {m_chbLocal, m_chbRegional, m_chbNacional})
        box->setChecked(true);
}

// Recomputes which controls are enabled from the current boxes and combos. It can be called at any
// moment after creaFiltros has created the controls, since it depends on their state and not on
// what changed.
void TfInfEnvios::actualizaHabilitados()
{
    m_chlbEstadoPasado->setEnabled(m_chbHayaPasado->isChecked() || m_chbNoHayaPasado->isChecked());
    for (const Rango* r : {&m_clientes, &m_departamentos}) {
        for (QWidget* w : std::initializer_list<QWidget*>{r->desde, r->hasta, r->lista, r->etiquetas[0], r->etiquetas[1], r->etiquetas[2]})
            w->setEnabled(!r->todos->isChecked());
    }
    const auto no = [this](const char* combo) { return threeWayOf(m_combos.value(u8(combo))->currentText()) == ThreeWay::No; };
    m_combos.value(u"cbbResuelta"_s)->setEnabled(!no("cbbConIncidencias"));
    m_combos.value(u"cbbGrave"_s)->setEnabled(!no("cbbConSeguimiento"));
}

// --- commands ---

SeleccionConTodos TfInfEnvios::lista(const widgets::CheckList* l) const
{
    // The list of past states has no "all" box, hence the null test: its flag is simply false. For
    // other lists the marked codes are collected even when the flag is true.
    SeleccionConTodos out{l->allBox() && l->allBox()->isChecked(), {}};
    const QStringList& codigos = m_codigos.value(l);
    for (int i = 0; i < l->itemCount(); ++i) {
        if (l->isItemChecked(i))
            out.codigos.append(codigos.value(i));
    }
    return out;
}

// Copies the whole panel into a plain structure without touching the controls or the table, so
// that the query can be built from it alone.
FiltroInfEnvios TfInfEnvios::Filtro() const
{
    const auto tres = [this](const char* nombre) {
        const QComboBox* c = m_combos.value(u8(nombre));
        // A disabled combo does not filter, whatever it shows. This is what gives effect to
        // actualizaHabilitados and to the customer profile.
        return c->isEnabled() ? threeWayOf(c->currentText()) : ThreeWay::All;
    };
    FiltroInfEnvios f;
    f.tipoFecha = TipoFechaInfEnvios(m_cbbFechas->currentIndex());
    f.ageCargo = lista(m_chlbAgeCar);
    f.ageOri = lista(m_chlbAgeOri);
    f.ageDes = lista(m_chlbAgeDes);
    f.tipoServ = lista(m_chlbTipoServ);
    f.salRuta = lista(m_chlbSalRuta);
    f.envio = m_chbEnvio->isChecked();
    f.recogida = m_chbRecogida->isChecked();
    f.interciudad = m_chbInterciudad->isChecked();
    f.acuse = tres("cbbAcuse");
    f.sabado = tres("cbbSabado");
    f.tecleDes = tres("cbbTecleDes");
    f.gestOri = tres("cbbGestOri");
    f.gestDes = tres("cbbGestDes");
    f.retorno = tres("cbbRetorno");
    f.reembolso = tres("cbbReembolso");
    f.anticipo = tres("cbbAnticipo");
    f.cobCli = tres("cbbCobCli");
    f.porteDeb = tres("cbbPorteDeb");
    f.valor = tres("cbbValor");
    f.comprobante = tres("cbbComprobante");
    f.pesoSorter = tres("cbbPesoSorter");
    f.franja = FranjaFiltro(m_combos.value(u"cbbFranjaHoraria"_s)->currentIndex());
    f.horaConcertada = tres("cbbHoraConcertada");
    f.clientes = {m_clientes.todos->isChecked(), m_clientes.desde->text(), m_clientes.hasta->text(), m_clientes.lista->text()};
    f.departamentos = {m_departamentos.todos->isChecked(), m_departamentos.desde->text(), m_departamentos.hasta->text(),
                       m_departamentos.lista->text()};
    f.enRevision = tres("cbbEnRevision");
    f.estadoUlt = lista(m_chlbEstadoUlt);
    // The two boxes exclude each other, so at most one branch applies; with both off the states
    // read on the next line come with Ninguno.
    f.pasadoPor = m_chbHayaPasado->isChecked()     ? PasadoPorFiltro::Haya
                  : m_chbNoHayaPasado->isChecked() ? PasadoPorFiltro::NoHaya
                                                   : PasadoPorFiltro::Ninguno;
    f.estadosPasados = lista(m_chlbEstadoPasado).codigos;
    f.conCargos = tres("cbbConCargos");
    f.conPOD = tres("cbbConPOD");
    f.conTraz = tres("cbbConTraz");
    f.conTrazRep = tres("cbbConTrazRep");
    f.conDoc = tres("cbbConDoc");
    f.conImputacion = tres("cbbConImputacion");
    f.conIncidencias = tres("cbbConIncidencias");
    f.resuelta = tres("cbbResuelta");
    f.conSeguimiento = tres("cbbConSeguimiento");
    f.grave = tres("cbbGrave");
    // The array's own size limits the loop, and entry i takes its combo from kMensajes[i].
    for (int i = 0; i < int(f.mensajes.size()); ++i)
        f.mensajes[i] = MensajeFiltro(m_combos.value(u8(kMensajes[i].nombre))->currentIndex());
    f.campos = m_grdFiltroDatos->Filas();
    f.campo5 = tres("cbbCampo5");
    f.modifDest = tres("cbbModifDest");
    f.local = m_chbLocal->isChecked();
    f.regional = m_chbRegional->isChecked();
    f.nacional = m_chbNacional->isChecked();
    return f;
}

// Builds the condition from the panel and reopens the table with it. Nothing is stored until the
// condition is valid, so after a refusal the earlier rows, SQL and print texts remain and still
// belong together.
void TfInfEnvios::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    const FiltroInfEnvios filtro = Filtro();
    QueryFragment consulta;
    consulta.addDateRange(ColumnaFechaInfEnvios(filtro.tipoFecha), *m_cdeDesde, *m_cdeHasta, DateRange::DayTimes);
    AnadeFiltroInfEnvios(consulta, filtro, SesionActiva.TipoUsuario);
    // The date range and the filter write into the same fragment, so one test after both covers
    // them, and its messages are shown together.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    // Kept in the order title, from, to. Printing uses these texts and not the edits, which may
    // have changed since the query ran.
    m_textosImpresion = {TituloFechaInfEnvios(filtro.tipoFecha), m_cdeDesde->date()->date().toString(u"dd/MM/yyyy"_s), m_cdeHasta->date()->date().toString(u"dd/MM/yyyy"_s)};
    m_consulta = consulta.text();
    // The parameter is changed with the table closed, and open then runs the query with the new
    // condition.
    m_tabla->close();
    m_tabla->setParam(u"AddSQL"_s, m_consulta);
    m_tabla->open();
    AvisaMaxRegistros(*m_tabla, MaxRegistrosInfEnvios);
}

void TfInfEnvios::acIrEnvioExecute()
{
    if (!m_tabla->isActive() || m_tabla->recordCount() == 0)
        return;
    // A shipment is identified by cargo agency, origin agency and number together; XMLEnvios
    // writes the same three fields.
    AbreEnvio(m_tabla->value(u"V_COD_AGE_CARGO"_s).toString(), m_tabla->value(u"V_COD_AGE_ORI"_s).toString(),
              m_tabla->value(u"V_ALBARAN"_s).toString(), TModoApertura::moaEnvio, u"tsEnvio"_s);
}

void TfInfEnvios::bbtnGenerarMensajeClick()
{
    if (m_tabla->isActive())
        AbreMensajeEnviosSeleccionados(*this, *grdInfBase());
}

// Prints the grid with the report that suits the login: one for branches, another for customers
// and departments, which also carries the customer's name. A login of any other type ends after
// the base step.
void TfInfEnvios::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    QString clave;
    if (SesionActiva.TipoLogin == LoginKind::Branch)
        clave = u"InfEnvios"_s;
    else if (SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department)
        clave = u"InfEnvCliFinal"_s;
    if (clave.isEmpty())
        return;
    // The report is loaded first, since the texts below are assigned to fields of the loaded
    // report.
    CargaInforme(clave, 0, false);
    // Before a first successful query there are no texts. Three empty ones take their place, so
    // the indexes below always exist.
    const QStringList textos = m_textosImpresion.size() == 3 ? m_textosImpresion : QStringList{QString(), QString(), QString()};
    AsignaTextoInforme(u"mMemoDesde"_s, textos[1]);
    AsignaTextoInforme(u"mMemoHasta"_s, textos[2]);
    AsignaTextoInforme(u"mMemoFecha"_s, textos[0]);
    if (clave == u"InfEnvCliFinal") {
        AsignaTextoInforme(u"mMemoNomCli"_s, u"Cliente: "_s + SesionActiva.CodCliente + u' ' + SesionActiva.NomCliente);
        if (SesionActiva.TipoLogin == LoginKind::Department)
            AsignaTextoInforme(u"mMemoNomCliDep"_s,
                               u"Departamento: "_s + SesionActiva.CodDepartamento + u' ' + SesionActiva.NomDepartamento);
    }
    ImprimeInforme(clave, grdInfBase(), 0, false, true, true, true);
}

// Reads the largest number of rows a mass action may cover. The variables table is closed and
// reopened so that the value is read afresh on each call.
int TfInfEnvios::LimiteActuacionMasiva()
{
    dataset::MemTable& variables = fcdmConsultas->tbConsSisVarAdm;
    if (variables.isActive())
        variables.close();
    variables.open();
    for (variables.first(); !variables.eof(); variables.next()) {
        if (variables.value(u"V_NOM"_s).toString() == u"iMaxActuInfEnv") {
            bool ok = false;
            // Spaces around the number are accepted: " 200 " gives 200. A text that is not an
            // integer leaves ok false, the search goes on, and without another match the result is
            // 500.
            const int limite = variables.value(u"V_VALOR"_s).toString().trimmed().toInt(&ok);
            if (ok)
                return limite;
        }
    }
    return 500;
}

// Writes one element per row with the three fields that identify a shipment, and returns the
// document as text. It walks the rows the table itself offers, so the caller must already have put
// the grid's filter on the table if hidden rows are to be left out.
QString TfInfEnvios::XMLEnvios()
{
    QString xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument(u"1.0"_s);
    w.writeStartElement(u"Envios"_s);
    // Holds back the grid while the table's cursor runs through the rows; it must be paired with
    // the endUpdate below.
    grdInfBase()->beginUpdate();
    const dataset::MemTable::Bookmark actual = m_tabla->bookmark();
    for (m_tabla->first(); !m_tabla->eof(); m_tabla->next()) {
        w.writeStartElement(u"Envio"_s);
        for (const QString& campo : {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s})
            w.writeTextElement(campo, m_tabla->value(campo).toString());
        w.writeEndElement();
    }
    // Takes the cursor back to the row the user was on, provided its bookmark is still valid.
    if (m_tabla->bookmarkValid(actual))
        m_tabla->gotoBookmark(actual);
    grdInfBase()->endUpdate();
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

// Opens the mass action dialog for the rows left by the grid's filter. The filter is moved to the
// table for the duration, so both the count and the XML see the same rows.
void TfInfEnvios::bbtnGrabaActuacionMasivaClick()
{
    const int limite = LimiteActuacionMasiva();
    bool filtrado = false;
    QString filtro;
    const bool aplicado = AplicaFiltroRejilla(*grdInfBase(), true, filtrado, filtro);
    // Restores the table's earlier filter on every way out: too many rows, nothing to do, or the
    // dialog closed. It captures by reference, so the variables it uses must be declared before it
    // in order to outlive it.
    const auto restaura = qScopeGuard([&] {
        if (aplicado) {
            m_tabla->setFilter(filtro);
            m_tabla->setFiltered(filtrado);
        }
    });
    // The limit itself is allowed: with 500, a list of 500 rows goes on and one of 501 is refused
    // with the message.
    if (m_tabla->isActive() && m_tabla->recordCount() > limite) {
        MuestraMensaje(rsgInformacion, u"No se puede grabar una actuación para más de %1 registros."_s.arg(limite), MB_ICONINFORMATION, MB_OK);
        return;
    }
    // The last test stops the command when the actions table is already open, because the dialog
    // is about to work on that same shared table.
    if (!m_tabla->isActive() || m_tabla->recordCount() == 0 || fcdmMantenimientos->tbEnvIncActuaciones.isActive())
        return;
    AbreActuacionMasiva(XMLEnvios(), m_tabla->recordCount());
}

// Sets the right to open a shipment from the profile row of the matching menu button. If the login
// has no such button, the profile table is closed or no row matches, the actions keep the state
// they had.
void TfInfEnvios::CompruebaPermisos()
{
    const QString boton = SesionActiva.TipoLogin == LoginKind::Branch ? u"bbtnEnviosAge"_s
                          : SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department
                              ? u"bbtnEnviosCli"_s
                              : QString();
    dataset::MemTable* perfiles = tablaPerfiles();
    if (boton.isEmpty() || !perfiles || !perfiles->isActive())
        return;
    const dataset::MemTable::Bookmark actual = perfiles->bookmark();
    for (perfiles->first(); !perfiles->eof(); perfiles->next()) {
        if (perfiles->value(u"V_NOM_MENU"_s).toString() != boton)
            continue;
        const QString tipo = perfiles->value(u"V_TIPO"_s).toString();
        // The window's action and the bar's button change together, so the double click, which
        // goes through the former, follows the same right.
        for (QAction* a : {accion(u"acIrEnvio"_s), findChild<widgets::BarManager*>(u"barmngOtros"_s)->action(u"bbtnEnvios"_s)}) {
            // Types LE and SL allow the command. NV hides it, and any other type leaves it visible
            // but disabled.
            a->setEnabled(tipo == u"LE" || tipo == u"SL");
            a->setVisible(tipo != u"NV");
        }
        break;
    }
    // The profile table is shared, so its cursor goes back to where it was before the search.
    if (perfiles->bookmarkValid(actual))
        perfiles->gotoBookmark(actual);
}

// Assigns the key hints from general to specific: first one text for every widget of the panel,
// then the texts for boxes, lists and dates, which replace it. Run in another order, the general
// text would overwrite the specific ones.
void TfInfEnvios::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    const QString resto = kIrAsociado + u", "_s + kTeclasFiltro;
    for (QWidget* w : pnFiltro()->findChildren<QWidget*>())
        setAyudaTeclado(w, resto);
    for (QCheckBox* box : pnFiltro()->findChildren<QCheckBox*>())
        setAyudaTeclado(box, kMarcar + u", "_s + resto);
    for (widgets::CheckList* l : pnFiltro()->findChildren<widgets::CheckList*>())
        setAyudaTeclado(l, kMarcar + u", "_s + kIrAsociado + u", [F5] Aplicar filtro, [Esc] Cerrar"_s);
    for (widgets::DateEdit* d : {m_cdeDesde, m_cdeHasta})
        setAyudaTeclado(d, u"[F3] Buscar fecha, "_s + resto);
    setAyudaTeclado(grInfBase(), kIrAsociado + u", [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
}

// Runs the dialog modally over the shared actions table. The XML and the count must describe the
// same rows. The table, mode and shipments are handed over before Crea, and the dialog ends with
// this call.
void TfInfEnvios::AbreActuacionMasiva(const QString& xml, int filas)
{
    // The report's own menu right applies: a dialog without a menu name would be read-only.
    TfEnviosActMasiva dialogo(this);
    dialogo.setNomMenu(NomMenu());
    dialogo.setCaptionMenu(CaptionMenu());
    dialogo.dsDADataSource()->setTable(&fcdmMantenimientos->tbEnvIncActuaciones);
    dialogo.setModo(TModoDatos::moEdicion);
    dialogo.setXMLEnvios(xml);
    dialogo.setNumeroEnvios(filas);
    dialogo.Crea();
    dialogo.barCambioRegistro()->setVisible(true);
    dialogo.muestraModal();
}
