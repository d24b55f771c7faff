/*
 * Adds, edits and deletes the urban lines of a service on the grid its base page builds. A line is
 * first put in insert or edit state on the shared table and then handed to the modal editor, which
 * works on that same record; whatever the editor leaves open is cancelled here.
 * AnadeServUrbCliente takes a shorter path, filling and posting a line without the editor. Crea
 * has to run before it, because it stores the command object that method asks.
 */
#include "invoicing/services/PaginaLocales.h"

#include "data/TableOperations.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/VentanaAbierta.h"
#include "invoicing/services/ServicioMostrado.h"
#include "invoicing/services/TfEdDetServUrb.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtWidgets/QDialog>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace facturacion {

PaginaLocales::PaginaLocales(ContextoPagina<ServicioMostrado>& contexto, Contexto propio, QWidget* padre)
    : PaginaLineasServicio(nombreSistema(Nombre), u"&Locales"_s, contexto, contexto.modelo.Tablas().servUrb, std::move(propio),
                           {NuevoServUrb, EditarServUrb, BorrarServUrb, RefrescarServUrb},
                           u"V_EMPRESA:Empresa;V_POB:Población;V_CP:Código postal;V_DIR:Dirección;V_TIPO_VIA:Tipo vía;V_NUM:Número;"
                           u"V_PISO:Piso;V_PERS_CONTACTO:Pers. contacto;V_TLF:Teléfono;F_KMS:Kms.;V_COD_REP:Cód. repartidor;"
                           u"V_OBS:Observaciones;CV_ESTADO:Estado"_s,
                           padre),
      m_ventana(contexto.ventana)
{
}

void PaginaLocales::Crea(ComandosFormulario& comandos)
{
    PaginaLineasServicio::Crea(comandos);
    m_comandos = &comandos;
    if (widgets::GridColumn* kms = Vista()->columnByField(u"F_KMS"_s))
        kms->setTag(3);
    comandos.abreVentana(nombreSistema(NuevoServUrb), nombreSistema(Edicion));
    comandos.abreVentana(nombreSistema(EditarServUrb), nombreSistema(Edicion));
}

void PaginaLocales::abreEdicion(bool insercion)
{
    MemTable& t = Tabla();
    const std::optional<int> r = AbreModalRegistrada(nombreSistema(Edicion), m_ventana, [&](const VentanaAbierta& ventana) {
        ventana.asigna(props::DataSource, &t);
        ventana.asigna(props::Modo, insercion ? TModoDatos::moInsercion : TModoDatos::moEdicion);
        // Follows the service's data mode, not the line's: a new line on an existing service goes
        // in with moInsercion and InsertServ false.
        ventana.asigna(props::InsertServ, servicio().ModoDatos() == modServInsercion);
    });
    // A missing result also differs from Accepted, so the line is cancelled in that case too. A
    // table already out of insert and edit state has nothing left to cancel.
    if (r != QDialog::Accepted && (t.state() == MemTable::State::Insert || t.state() == MemTable::State::Edit))
        t.cancel();
}

void PaginaLocales::Nuevo()
{
    MemTable& t = Tabla();
    t.append();
    // The link to the service is set before the editor opens, since the editor sends V_COD_SERV to
    // the server when it saves.
    t.setValue(u"V_COD_SERV"_s, servicio().Valor(u"V_COD"_s));
    abreEdicion(true);
}

void PaginaLocales::Editar()
{
    if (!conLinea())
        return;
    MemTable& t = Tabla();
    t.edit();
    t.setValue(u"B_MODIFICADO"_s, true);
    abreEdicion(false);
}

void PaginaLocales::Borrar()
{
    if (conLinea() && confirmaBorrar())
        Tabla().deleteRecord();
}

void PaginaLocales::FilaBorrada(const MemTable& tabla)
{
    // The row still exists at this point, so its I_ID can be read.
    servicio().AnotaBorradoServUrb(tabla);
}

bool PaginaLocales::AnadeServUrbCliente()
{
    // m_comandos is null until Crea has run. A customer code made only of blanks counts as none.
    if (!m_comandos || !m_comandos->disponible(nombreSistema(NuevoServUrb)) || servicio().Valor(u"V_COD_CLI"_s).trimmed().isEmpty())
        return false;
    const MemTable& cliente = servicio().Tablas().consClientes;
    if (!TablaConFila(cliente))
        return false;
    MemTable& t = Tabla();
    t.append();
    t.setValue(u"V_COD_SERV"_s, servicio().Valor(u"V_COD"_s));
    const std::pair<QString, QString> copias[]{{u"V_EMPRESA"_s, u"V_NOM"_s}, {u"V_POB"_s, u"V_POB"_s}, {u"V_DIR"_s, u"V_DIR"_s},
                                               {u"V_TLF"_s, u"V_TLF"_s},     {u"V_CP"_s, u"V_CP"_s},   {u"V_COD_REP"_s, u"V_COD_REP"_s}};
    // Each pair is target, then source; only V_EMPRESA takes its value from a field of another
    // name, V_NOM.
    for (const auto& [destino, origen] : copias)
        t.setValue(destino, cliente.value(origen));
    t.post();
    return true;
}

} // namespace facturacion
