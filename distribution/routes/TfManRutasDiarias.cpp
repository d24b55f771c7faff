/*
 * Shows the routes of one day, filtered by date and by platform side. The constructor puts a
 * filter bar above the grid, attaches the table and hides the buttons this list does not use.
 * FormCreate then sets the starting date and runs the first query. The button and F5 both lead to
 * bAplicarClick, which turns the filters into query text, hands it over as the parameter AddSQL
 * and reopens the table.
 */
#include "distribution/routes/TfManRutasDiarias.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "distribution/routes/TfEdRutasDiarias.h"
#include "base/appGlobales.h"
#include "platform/core/DateTime.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "service/LoginCodes.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The changeover time of the day's routes, read afresh.
QString horaCambioRuta()
{
    // This table belongs to the shared data module: the search moves its cursor and leaves it
    // open, on the matching row if there is one. Closing it first keeps rows from an earlier read
    // from being used again.
    dataset::MemTable& variables = fcdmConsultas->tbConsSisVarAdm;
    if (variables.isActive())
        variables.close();
    variables.open();
    for (variables.first(); !variables.eof(); variables.next())
        if (variables.value(u"V_NOM"_s).toString() == u"HoraCambioRuta")
            return variables.value(u"V_VALOR"_s).toString();
    // Without the variable the result is an empty string, which goes to FechaInicial as it is.
    return QString();
}

} // namespace

TfManRutasDiarias::TfManRutasDiarias(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManRutasDiarias"_s);
    setWindowTitle(u"Rutas diarias"_s);
    setModo(TModo::moMant);
    setAbreTabla(false);

    auto* filtros = new QFrame(this);
    filtros->setObjectName(u"pnFiltros"_s);
    auto* fila = new QHBoxLayout(filtros);
    auto* etiqueta = new QLabel(u"Fecha"_s, filtros);
    deFecha = new widgets::DateEdit(filtros);
    deFecha->setObjectName(u"deFecha"_s);
    etiqueta->setBuddy(deFecha);
    rgPlataformas = new widgets::RadioGroup(u" Plataformas "_s, filtros);
    rgPlataformas->setObjectName(u"rgPlataformas"_s);
    rgPlataformas->setColumns(3);
    // The order fixes the indexes 0, 1 and 2 that Plataformas() decodes, so a change here needs
    // the same change there.
    for (const QString& item : {u"Todas"_s, u"Salida"_s, u"Llegada"_s})
        rgPlataformas->addItem(item);
    rgPlataformas->setItemIndex(0);
    bAplicar = new QPushButton(u"&Aplicar"_s, filtros);
    bAplicar->setObjectName(u"bAplicar"_s);
    fila->addWidget(etiqueta);
    fila->addWidget(deFecha);
    fila->addWidget(rgPlataformas);
    fila->addWidget(bAplicar);
    fila->addStretch(1);
    // Inserting at the grid's own index pushes the grid down and leaves the bar directly above it.
    // Under any other kind of layout the bar is not placed.
    if (auto* columna = qobject_cast<QVBoxLayout*>(grManBase()->parentWidget()->layout()))
        columna->insertWidget(columna->indexOf(grManBase()), filtros);
    connect(bAplicar, &QPushButton::clicked, this, [this] { EjecutaComando([this] { bAplicarClick(); }); });

    if (fcdmMantenimientos)
        grdManBaseDatosVista()->setTable(&fcdmMantenimientos->tbRutasDiarias);
    const std::pair<const char16_t*, const char16_t*> columnas[] = {
        {u"V_COD_RUTA", u"Código ruta"},       {u"V_NOM", u"Nombre ruta"},
        {u"V_COD_AGE_ORI", u"Plataforma origen"}, {u"V_NOM_ORI", u"Nombre plataforma origen"},
        {u"V_COD_AGE_DES", u"Plataforma destino"}, {u"V_NOM_DES", u"Nombre plataforma destino"}};
    // The column name is the prefix plus the field: V_NOM gives "grdManBaseDatosV_NOM".
    for (const auto& [campo, titulo] : columnas)
        grdManBaseDatosVista()->addColumn(u"grdManBaseDatos"_s + QString::fromUtf16(campo), QString::fromUtf16(campo), QString::fromUtf16(titulo));
    for (const char16_t* nombre : {u"bbtnNuevo", u"bbtnBorrar", u"bbtnImprimir", u"bbtnCopiar", u"bbtnRefrescar", u"bbtnOK", u"bbtnCancela"})
        boton(QString::fromUtf16(nombre))->setVisible(false);
    setClaseEdForm<TfEdRutasDiarias>();
}

TfManRutasDiarias::~TfManRutasDiarias() = default;

void TfManRutasDiarias::FormCreate()
{
    TfManBase::FormCreate();
    // The date has to be set before the first query, since bAplicarClick does nothing without one.
    deFecha->setDate(core::DateTime::fromDate(rutasdiarias::FechaInicial(QDateTime::currentDateTime(), horaCambioRuta())));
    EjecutaComando([this] { bAplicarClick(); });
}

void TfManRutasDiarias::CargaAyudasTeclado()
{
    TfManBase::CargaAyudasTeclado();
    const QString campos = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    setAyudaTeclado(grManBase(), u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
    setAyudaTeclado(deFecha, u"[F3] Buscar fecha, "_s + campos);
    setAyudaTeclado(rgPlataformas, campos);
    setAyudaTeclado(bAplicar, u"[F5] Aplicar filtro"_s);
}

bool TfManRutasDiarias::TeclaPrevia(const QKeyEvent& key)
{
    // Plain F5 is consumed even when the button cannot be pressed, so the base form does not get
    // it; F5 with a modifier does go on to it.
    if (key.key() == Qt::Key_F5 && key.modifiers() == Qt::NoModifier) {
        if (bAplicar->isVisible() && bAplicar->isEnabled())
            bAplicar->click();
        return true;
    }
    return TfManBase::TeclaPrevia(key);
}

rutasdiarias::Plataformas TfManRutasDiarias::Plataformas() const
{
    // Index 0 and any index without a case of its own, such as no selection, mean all platforms.
    switch (rgPlataformas->itemIndex()) {
    case 1:
        return rutasdiarias::Plataformas::Salida;
    case 2:
        return rutasdiarias::Plataformas::Llegada;
    default:
        return rutasdiarias::Plataformas::Todas;
    }
}

void TfManRutasDiarias::bAplicarClick()
{
    dataset::MemTable* rutas = tabla();
    // Without a table or a date, the rows on screen stay as they were.
    if (!rutas || !deFecha->date())
        return;
    // The flag also guards the branch lookup below: for other users the && stops early,
    // tbConsAgencias is not consulted and the last argument is false.
    const bool administrador = SesionActiva.TipoUsuario == contract::UserType::Admin;
    const QString consulta = rutasdiarias::Consulta(deFecha->date()->date(), Plataformas(), SesionActiva.CodAgencia, administrador,
                                                    administrador && rutasdiarias::AgenciaPlataforma(fcdmConsultas->tbConsAgencias, SesionActiva.CodAgencia));
    // The new text is set while the table is closed, so the open that follows runs with it and no
    // rows of the previous filter remain.
    if (rutas->isActive())
        rutas->close();
    rutas->setParam(u"AddSQL"_s, consulta);
    rutas->open();
}
