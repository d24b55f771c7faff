/*
 * Lists a pickup's charges and lets the user add, edit and delete them under rules that depend on
 * the login, the user type and the state of the table. The grid and the button rules work on the
 * table of the current mode, and a change in either charges table runs HabilitaBotones again.
 * Adding and editing meet in abreCargos, which opens the charge form, while deletions go to
 * CargosRegistro. Crea must run before PasoMostrar, which looks the grid up by name and leaves the
 * columns alone when there is none.
 */
#include "pickups/form/PaginaCargos.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/CargosRegistro.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/SigueTabla.h"
#include "framework/forms/VentanaAbierta.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TeclasRejillaRecogida.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"
#include "shipments/routines/PermisosCargo.h"

#include <QtWidgets/QBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace recogidas {

namespace {

const QString rsCargosSinPermisos = u"No tiene permisos para realizar esta acción."_s;

} // namespace

PaginaCargos::PaginaCargos(ContextoPagina<RecogidaMostrada>& contexto, QWidget* padre)
    : PaginaFormularioRecogida(nombreSistema(Nombre), u"&Cargos"_s, contexto, padre)
{
    ConBarra(nombreSistema(Barra), {{nombreSistema(Nuevo), u"Nuevo"_s},
                                    {nombreSistema(Editar), u"Editar"_s},
                                    {nombreSistema(Borrar), u"Borrar cargo"_s},
                                    {nombreSistema(BorrarTodos), u"Borrar todos los cargos"_s},
                                    {nombreSistema(Refrescar), u"Refrescar"_s}});
}

QStringList PaginaCargos::ColumnasUsuarioAgencia()
{
    // The names must match those in Crea's column string, because PasoMostrar finds the columns by
    // them and passes over a name without a column. A field in neither list, such as F_UNIDADES,
    // isn't touched by the user type.
    return {u"CF_PRECIO"_s, u"CF_TOTAL"_s, u"CV_TIPO"_s};
}

QStringList PaginaCargos::ColumnasOtrosUsuarios()
{
    return {u"F_PRECIO_REP"_s, u"F_PRECIO_SOP"_s, u"CF_TOTAL_REP"_s, u"CF_TOTAL_SOP"_s};
}

void PaginaCargos::Crea(ComandosFormulario& comandos)
{
    auto* capa = static_cast<QBoxLayout*>(layout());
    // Position 0 puts the title above whatever the layout already holds.
    capa->insertWidget(0, CajaTitulo(this, nombreSistema(Titulo), u"Cargos"_s, 23));
    // The string carries the price columns of both user groups. PasoMostrar later hides one set: a
    // type "1" user is left with CF_PRECIO, CF_TOTAL and CV_TIPO beside the code, the description
    // and the units.
    widgets::Grid* rejilla = RejillaFuente(this, nombreSistema(Rejilla), FuenteRecogida::Cargos,
                                           u"V_COD_TIPO_CAR:Cargo;LV_DES_TIPO_CAR:Descripción;F_UNIDADES:Unidades;F_PRECIO_REP:Precio rep.;"
                                           u"F_PRECIO_SOP:Precio sop.;CF_PRECIO:Precio;CF_TOTAL_REP:Total rep.;CF_TOTAL_SOP:Total sop.;"
                                           u"CF_TOTAL:Total;CV_TIPO:Tipo"_s,
                                           false);
    capa->addWidget(rejilla, 1);
    RegistraCargador({{FuenteRecogida::Cargos, std::nullopt}});

    comandos.registra(Boton(nombreSistema(Nuevo)), [this] { NuevoCargo(); });
    comandos.registra(Boton(nombreSistema(Editar)), [this] { EditaCargo(); });
    comandos.registra(Boton(nombreSistema(Borrar)), [this] { BorraCargo(); });
    comandos.registra(Boton(nombreSistema(BorrarTodos)), [this] { BorraTodosCargos(); });
    comandos.registra(Boton(nombreSistema(Refrescar)), [this] { CargaCargosRecogida(); });
    // Both commands name the same window class, since abreCargos serves them with one form.
    for (const char16_t* b : {Nuevo, Editar})
        comandos.abreVentana(nombreSistema(b), nombreSistema(Dialogo));
    // Enter and a double click edit the charge, numpad + adds one.
    for (const widgets::GridLevel* nivel : rejilla->levels())
        if (auto* vista = qobject_cast<widgets::GridTableView*>(nivel->view()))
            vista->setCellDoubleClickHandler([this] { m_contexto.comandos->pulsa(nombreSistema(Editar)); });
    TeclasRejillaRecogida(*rejilla, comandos, {{Qt::Key_Plus, nombreSistema(Nuevo)}});
    // Both tables the mode may bind: the rules follow whichever the grid shows.
    for (MemTable* t : {&mantenimientos().tbCargosRec, &mantenimientos().tbCargosRecTralvo})
        SigueTabla(this, *t, [this] { HabilitaBotones(); });
    // Sets the starting state without waiting for a table change: with no pickup loaded, only
    // Refrescar is on.
    HabilitaBotones();
}

void PaginaCargos::Muestra()
{
    CargaSiCerrada();
}

void PaginaCargos::PasoMostrar(bool)
{
    // A branch login needs both conditions: type "3" without AdminAvanzado isn't enough. For other
    // logins this step leaves the tab's visibility alone.
    if (SesionActiva.TipoLogin == LoginKind::Branch)
        setVisibleEnPaginas(SesionActiva.TipoUsuario == u"3" && SesionActiva.AdminAvanzado);
    const bool agencia = SesionActiva.TipoUsuario == u"1";
    auto* rejilla = findChild<widgets::Grid*>(nombreSistema(Rejilla));
    if (!rejilla)
        return;
    for (const widgets::GridLevel* nivel : rejilla->levels())
        if (auto* vista = qobject_cast<widgets::GridTableView*>(nivel->view())) {
            // Both lists are set on each call, to opposite values, so the result doesn't depend on
            // what an earlier call left hidden.
            for (const QString& campo : ColumnasOtrosUsuarios())
                if (widgets::GridColumn* c = vista->columnByField(campo))
                    c->setVisible(!agencia);
            for (const QString& campo : ColumnasUsuarioAgencia())
                if (widgets::GridColumn* c = vista->columnByField(campo))
                    c->setVisible(agencia);
        }
}

void PaginaCargos::PasoPerfil(const OpcionPerfil& opcion)
{
    // An option without a value counts as off. Nuevo and Editar are hidden whatever the option
    // says, while the delete buttons are left to HabilitaBotones.
    setVisibleEnPaginas(opcion(nombreSistema(Perfil)).value_or(false));
    setVisibleBoton(nombreSistema(Nuevo), false);
    setVisibleBoton(nombreSistema(Editar), false);
}

MemTable* PaginaCargos::cargos() const
{
    // The table follows the opening mode and can be null, so callers ask for it on each use and
    // test it.
    return recogida().Tabla(FuenteRecogida::Cargos);
}

bool PaginaCargos::puedeEditar(bool todos) const
{
    const MemTable* t = cargos();
    // Without a current row there is no charge to judge, and the answer is no, also for the
    // question about all of them.
    if (!t || !TablaConFila(*t))
        return false;
    const QString tipo = recogida().Valor(u"V_TIPO_REC"_s);
    const QString cargo = recogida().Valor(u"V_COD_AGE_CARGO"_s);
    MemTable& agencias = consultas().tbConsAgencias;
    return todos ? PermisosCargo::PuedeEditarCargos(*t, tipo, cargo, agencias) : PermisosCargo::PuedeEditarCargo(*t, tipo, cargo, agencias);
}

void PaginaCargos::HabilitaBotones()
{
    const bool cargado = recogida().Cargado();
    const MemTable* t = cargos();
    // Requiring Browse keeps Editar and both deletions off while a row is being inserted or
    // edited. Example: a loaded pickup with one charge in Browse but no writing right gives Nuevo
    // and Editar on, and both deletions off.
    const bool filas = cargado && t && TablaConFila(*t) && t->state() == MemTable::State::Browse;
    const bool w = recogida().PermisoEscritura();
    decide(Nuevo, cargado);
    decide(Editar, filas);
    // The permission is asked last, once the cheaper conditions hold. Editar leaves it out, and
    // EditaCargo answers with a message instead.
    decide(Borrar, w && filas && puedeEditar(false));
    decide(BorrarTodos, w && filas && puedeEditar(true));
    decide(Refrescar, true);
}

void PaginaCargos::CargaCargosRecogida()
{
    m_contexto.cargador->Carga(this);
}

void PaginaCargos::abreCargos(bool insercion)
{
    const MemTable* t = cargos();
    if (!t)
        return;
    const QString codigo = recogida().Clave().trimmed();
    MemTable* recogidas = &recogida().Recogidas();
    // The callback holds codigo by reference, so it is valid only until this method returns. A
    // true result presses Refrescar, which makes the reload take the same path as the user's
    // click.
    if (CargosRegistro::AbreCargos(m_contexto.ventana, insercion, *t, [&codigo, recogidas](const VentanaAbierta& ventana) {
            ventana.asigna(props::Recogida, codigo);
            ventana.asigna(props::TablaRecogida, recogidas);
        }))
        m_contexto.comandos->pulsa(nombreSistema(Refrescar));
}

void PaginaCargos::NuevoCargo()
{
    if (!ComandosFormulario::PreparaComando(m_contexto.focoComandos, recogida().Recogidas()))
        return;
    abreCargos(true);
}

void PaginaCargos::EditaCargo()
{
    const MemTable* t = cargos();
    // PreparaComando comes first in the condition, so the current row is checked as the
    // preparation leaves it.
    if (!ComandosFormulario::PreparaComando(m_contexto.focoComandos, recogida().Recogidas()) || !t || !TablaConFila(*t))
        return;
    if (!puedeEditar(false)) {
        MuestraMensaje(rsgError, rsCargosSinPermisos, MB_ICONINFORMATION, MB_OK);
        return;
    }
    abreCargos(false);
}

void PaginaCargos::BorraCargo()
{
    if (MemTable* t = cargos())
        CargosRegistro::BorraCargo(*t);
}

void PaginaCargos::BorraTodosCargos()
{
    // Always the plain charges table, also in the Tralvo service, whose grid shows its twin.
    MemTable& t = mantenimientos().tbCargosRec;
    // A closed or empty table ends the command here, before CargosRegistro is involved.
    if (!t.isActive() || t.isEmpty())
        return;
    auto* rejilla = findChild<widgets::Grid*>(nombreSistema(Rejilla));
    // The view is handed over only when the grid is bound to this same table; with the grid on the
    // twin table the argument is null, so rows of one table aren't taken for rows of the other.
    CargosRegistro::BorraTodosCargos(t, rejilla && cargos() == &t ? rejilla->activeTableView() : nullptr);
}

} // namespace recogidas
