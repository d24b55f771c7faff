/*
 * Handles the fields that say who pays for a shipment (charge branch, customer and department),
 * together with the time window, the delivery note and the customer's address. The charge branch
 * steers the rest: if it is the session's own branch, customers come from the maintenance tables,
 * otherwise from the query tables, which are first aligned to that branch. A changed customer or
 * department can then fill the origin or destination address once the user agrees. The
 * destination's fields are delegated to a CamposDestinoEnvio, which calls back for the window
 * rule, hints and document removal. The window depends on flags gathered from both the customer
 * and the service type.
 */
#include "shipments/form/CamposEnvio.h"

#include "data/LookupOperations.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbTextos.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/PistasPanel.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/CamposDestinoEnvio.h"
#include "framework/forms/ReglasCampos.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaDatosEnvio.h"
#include "shipments/form/PaginaDocumentos.h"
#include "shipments/form/PaginaEnvio.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;
using namespace reglascampos;
using dataset::MemTable;

// The destination's fields are built in the body because their callbacks use members that must
// already be initialised. pagosAduana is taken from m_propio, since the parameter has been moved
// from by then. The filter string is only passed on by reference, so it must outlive this object.
CamposEnvio::CamposEnvio(ContextoPagina<EnvioMostrado>& contexto, envios::PaginaEnvio& pagina, widgets::TextEdit& albaran,
                         const QString& filtroTiposServicio, Contexto propio)
    : m_form(contexto.ventana), m_envio(contexto.modelo), m_pagina(pagina), m_albaran(albaran), m_propio(std::move(propio))
{
    m_destino = std::make_unique<CamposDestinoEnvio>(
        contexto, pagina, filtroTiposServicio,
        CamposDestinoEnvio::Contexto{[this](bool franja, bool horario) {
                                         m_franjaServicio = franja;
                                         m_horarioServicio = horario;
                                     },
                                     [this] { ReglaFranjaHoraria(); }, m_propio.pagosAduana,
                                     [this](int destino) { BorraDocumentosDestino(destino); },
                                     [this](const QString& codigo) { HintAgenciaOrigen(codigo); },
                                     [this](const QString& codigo) { HintAgenciaDestino(codigo); }});
}

// Defined here, where CamposDestinoEnvio is a complete type, because the owning pointer needs that
// to delete it.
CamposEnvio::~CamposEnvio() = default;

MemTable& CamposEnvio::envios() const
{
    return m_envio.Mantenimientos().tbEnvios;
}

MemTable& CamposEnvio::destinos() const
{
    return m_envio.Mantenimientos().tbEnvDestinos;
}

bool CamposEnvio::modoDestinos() const
{
    return m_envio.DestinosMultiples();
}

bool CamposEnvio::enInsercion() const
{
    return m_envio.ModoDatos() == EnvioMostrado::TModoDatos::modInsercion;
}

MemTable& CamposEnvio::filaDestino() const
{
    return modoDestinos() ? destinos() : envios();
}

// Reads the control and not the row, so the answer follows what is on screen at that moment.
QString CamposEnvio::agenciaCargo() const
{
    return m_pagina.CampoAgenciaCargo().codigo()->text();
}

QString CamposEnvio::clienteTecleado() const
{
    return m_pagina.CampoCliente().codigo()->text();
}

// This test chooses between the maintenance tables (own branch) and the query tables (another
// branch) for customers and departments, so it should be taken once at the start of a handler that
// uses both.
bool CamposEnvio::agenciaPropia() const
{
    return agenciaCargo() == SesionActiva.CodAgencia;
}

QString CamposEnvio::contenido() const
{
    return m_form.strContenido();
}

void CamposEnvio::setContenido(const QString& texto)
{
    m_form.setStrContenido(texto);
}

// Must run once, after the page has made its controls; it also connects the destination's fields,
// so the owner need not do that separately.
void CamposEnvio::Conecta()
{
    const auto codigo = [this](CampoCodigo& campo, void (CamposEnvio::*salida)(), void (CamposEnvio::*lista)()) {
        ConectaCodigo(m_form, *campo.codigo(), [this, salida] { (this->*salida)(); }, [this, lista] { (this->*lista)(); });
    };
    codigo(m_pagina.CampoAgenciaCargo(), &CamposEnvio::bebdCodAgeCargoExit, &CamposEnvio::bebdCodAgeCargoPropertiesButtonClick);
    codigo(m_pagina.CampoCliente(), &CamposEnvio::bebdCodCliExit, &CamposEnvio::bebdCodCliPropertiesButtonClick);
    codigo(m_pagina.CampoDepartamento(), &CamposEnvio::bebdCodCliDepExit, &CamposEnvio::bebdCodCliDepPropertiesButtonClick);
    m_destino->Conecta();
    QObject::connect(&m_albaran, &widgets::TextEdit::exited, &m_form, [this] { TfFormBase::EjecutaComando([this] { medbAlbaranExit(); }); });
    // The clicked signal comes from the user alone. ConfiguraFranjaHoraria ticks these boxes by
    // code, and with toggled that would run the click handler and could clear hours just loaded.
    for (const bool d : {false, true})
        QObject::connect(m_pagina.Datos().chbHorario(d), &QCheckBox::clicked, &m_form,
                         [this] { TfFormBase::EjecutaComando([this] { chbHorarioClick(); }); });
}

// --- charge branch, customer and department ---

void CamposEnvio::alineaClientes()
{
    MemTable& clientes = m_envio.Consultas().tbConsClientes;
    const QString agencia = agenciaCargo();
    const std::optional<core::Variant> actual = clientes.param(u"V_COD_AGE"_s);
    if (!actual || actual->toString() != agencia) {
        clientes.close();
        clientes.setParam(u"V_COD_AGE"_s, agencia);
    }
    if (!clientes.isActive())
        clientes.open();
}

// Departments depend on two values, customer and branch, so both typed codes are passed as
// parameters.
void CamposEnvio::alineaDepartamentos()
{
    AlineaParametros(m_envio.Consultas().tbConsCliDep, {{u"V_COD_CLI"_s, clienteTecleado()}, {u"V_COD_AGE"_s, agenciaCargo()}});
}

// No value from the rule means there is nothing to do. False means the branch is the same, so just
// the closing steps run; true first clears what belonged to the old branch.
void CamposEnvio::bebdCodAgeCargoExit()
{
    const std::optional<bool> cambiado = reglaCargo().Salida();
    if (!cambiado)
        return;
    if (*cambiado)
        cambioAgenciaCargo();
    finAgenciaCargo();
}

ReglaAgencia CamposEnvio::reglaCargo()
{
    return ReglaAgencia({m_form, m_envio.Consultas().tbConsAgencias, [this]() -> MemTable& { return envios(); }, u"V_COD_AGE_CARGO"_s,
                         m_pagina.CampoAgenciaCargo().codigo(), m_pagina.CampoAgenciaCargo().descripcion(),
                         QString::fromUtf16(AgenciasActivas)});
}

// Unlike the exit, a cancelled list or the same branch chosen again skips the closing steps as
// well.
void CamposEnvio::bebdCodAgeCargoPropertiesButtonClick()
{
    auto* edit = m_pagina.CampoAgenciaCargo().codigo();
    ReglaAgencia regla = reglaCargo();
    if (!regla.Lista() || !regla.Cambiado())
        return;
    cambioAgenciaCargo();
    MuestraAutorizacionCargoCliente(!agenciaPropia() && !Texto(envios(), u"V_COD_CLI"_s).isEmpty());
    setContenido(edit->text());
    finAgenciaCargo();
}

// A customer code has meaning within its branch, so customer, department, address and notices are
// dropped together. The address side is chosen as in cambioCliente: the destination when another
// branch pays and the shipment is being entered, otherwise the origin. A null table with limpia
// set makes the loaders write blanks.
void CamposEnvio::cambioAgenciaCargo()
{
    MemTable& e = envios();
    Escribe(e, u"V_COD_CLI"_s, QString());
    m_pagina.CampoCliente().descripcion()->clear();
    Escribe(e, u"V_COD_CLI_DEP"_s, QString());
    m_pagina.CampoDepartamento().descripcion()->clear();
    if (agenciaPropia() || !enInsercion())
        CargaOrigenCliente(nullptr, true);
    else
        CargaDestinoCliente(nullptr, true);
    m_propio.cargaAvisosCliente(nullptr, true);
}

// Runs after the branch is settled. When another branch pays, the unsaved documents of the current
// extra destination are removed, or those of the shipment (id 0) if there is none. The buttons are
// updated last, so they reflect what remains.
void CamposEnvio::finAgenciaCargo()
{
    MuestraAutorizacionCargoCliente(!agenciaPropia() && !Texto(envios(), u"V_COD_CLI"_s).isEmpty());
    HintAgenciaCargo(agenciaCargo());
    if (!agenciaPropia())
        BorraDocumentosDestino(modoDestinos() && destinos().isActive() && !destinos().isEmpty() ? destinos().value(u"I_ID"_s).toInt() : 0);
    m_pagina.Documentacion().HabilitaBotones();
}

// Here consulta means the customer belongs to another branch, and limpia that the code was
// emptied. While entering a shipment, another branch's customer goes to the destination; in the
// other cases the customer goes to the origin. If the user declines the overwrite, address and
// notices stay, but the department is still cleared and aplicaCliente still runs.
void CamposEnvio::cambioCliente(const MemTable& fila, bool consulta, bool limpia)
{
    Escribe(envios(), u"V_COD_CLI_DEP"_s, QString());
    m_pagina.CampoDepartamento().descripcion()->clear();
    const bool insercion = enInsercion();
    if (consulta && insercion) {
        if (ConfirmaSobrescribirDireccion(u"¿Desea cargar los datos del cliente en destino?"_s, true)) {
            CargaDestinoCliente(&fila, limpia);
            m_propio.cargaAvisosCliente(&fila, limpia);
        }
    } else if (ConfirmaSobrescribirDireccion(u"¿Desea cargar los datos del cliente en origen?"_s, false)) {
        CargaOrigenCliente(&fila, limpia);
        m_propio.cargaAvisosCliente(&fila, limpia);
    }
    // This search may move the very table that fila refers to, but it looks for the customer just
    // stored in the row, so aplicaCliente reads the same record afterwards.
    if (consulta)
        MuestraAutorizacionCargoCliente(!agenciaPropia() && !Texto(envios(), u"V_COD_CLI"_s).isEmpty());
    aplicaCliente(fila);
}

// Needs fila on the chosen customer. Without a customer the flags go off and the two payment ticks
// keep their values. The customer's defaults are copied as a pair, and just when both boxes are
// enabled, so a box closed by another rule is not overwritten.
void CamposEnvio::aplicaCliente(const MemTable& fila)
{
    const bool hay = !Texto(envios(), u"V_COD_CLI"_s).isEmpty();
    m_franjaCliente = hay && Marca(fila, u"B_FRANJA_HORARIA"_s);
    m_horarioCliente = hay && Marca(fila, u"B_HORARIO"_s);
    const bool enDestinos = modoDestinos();
    QCheckBox* dua = m_pagina.Datos().chbdbPagoDUAImp(enDestinos);
    QCheckBox* impuestos = m_pagina.Datos().chbdbPagoImpDes(enDestinos);
    if (hay && dua->isEnabled() && impuestos->isEnabled()) {
        MemTable& destino = filaDestino();
        Escribe(destino, u"B_PAGO_DUA_IMP"_s, Marca(fila, u"B_PAGO_DUA_IMP_DEF"_s));
        Escribe(destino, u"B_PAGO_IMP_DES"_s, Marca(fila, u"B_PAGO_IMP_DES_DEF"_s));
    }
}

// The text is compared twice: first to skip an untouched field, then again after reloading it from
// the row, because the lookup may have left the old code in place. In that second case the
// customer's effects are skipped, but the window rule still runs.
void CamposEnvio::bebdCodCliExit()
{
    auto* edit = m_pagina.CampoCliente().codigo();
    if (edit->text() == contenido())
        return;
    const bool propia = agenciaPropia();
    MemTable& clientes = propia ? m_envio.Mantenimientos().tbClientes : m_envio.Consultas().tbConsClientes;
    if (!propia)
        alineaClientes();
    ValidaCodigoTabla(clientes, &envios(), {core::Variant(edit->text())}, u"V_COD"_s, QString(), !propia, {u"V_COD"_s},
                      {u"V_COD_CLI"_s}, {m_pagina.CampoCliente().descripcion()}, {u"V_NOM"_s});
    edit->setText(Texto(envios(), u"V_COD_CLI"_s));
    if (edit->text() != contenido())
        cambioCliente(clientes, !propia, edit->text().isEmpty());
    ReglaFranjaHoraria();
}

void CamposEnvio::bebdCodCliPropertiesButtonClick()
{
    auto* edit = m_pagina.CampoCliente().codigo();
    const bool propia = agenciaPropia();
    bool elegido = false;
    if (!propia) {
        // The alignment must come before the list opens, or it would offer the customers of the
        // previous branch.
        alineaClientes();
        elegido = EjecutaLista(u"TfManConsClientes"_s, &envios(), {u"V_COD"_s}, {u"V_COD_CLI"_s}, {u"V_NOM"_s},
                               {m_pagina.CampoCliente().descripcion()}, u"V_NOM"_s, QString(), true);
    } else {
        elegido = EjecutaLista(u"TfManClientes"_s, &envios(), {u"V_COD"_s}, {u"V_COD_CLI"_s}, {u"V_NOM"_s},
                               {m_pagina.CampoCliente().descripcion()}, u"V_NOM"_s, QString(), false, u"bbtnCliente"_s,
                               u"Clientes"_s);
    }
    if (elegido) {
        edit->setText(Texto(envios(), u"V_COD_CLI"_s));
        if (edit->text() != contenido()) {
            const MemTable& clientes = propia ? m_envio.Mantenimientos().tbClientes : m_envio.Consultas().tbConsClientes;
            cambioCliente(clientes, !propia, false);
        }
        // Kept in step with the edit so that leaving the field afterwards doesn't repeat the
        // lookup and the overwrite question.
        setContenido(edit->text());
    } else {
        m_franjaCliente = false;
        m_horarioCliente = false;
    }
    ReglaFranjaHoraria();
}

// Notices go with the address: declining the overwrite leaves both as they were.
void CamposEnvio::cargaDepartamento(const MemTable& departamentos, bool destino)
{
    if (!ConfirmaSobrescribirDireccion(destino ? u"¿Desea cargar los datos del departamento en destino?"_s
                                               : u"¿Desea cargar los datos del departamento en origen?"_s,
                                       destino))
        return;
    if (destino)
        CargaDestinoCliente(&departamentos, false);
    else
        CargaOrigenCliente(&departamentos, false);
    m_propio.cargaAvisosCliente(&departamentos, false);
}

// A department code is found within the typed customer: the own branch narrows the table with a
// filter, while the query table is already narrowed by its parameters and needs none. A new code
// loads the department's data; an emptied one falls back to the customer's.
void CamposEnvio::bebdCodCliDepExit()
{
    auto* edit = m_pagina.CampoDepartamento().codigo();
    if (edit->text() == contenido())
        return;
    const QString cliente = clienteTecleado();
    const bool propia = agenciaPropia();
    const bool insercion = enInsercion();
    MemTable& departamentos = propia ? m_envio.Mantenimientos().tbCliDep : m_envio.Consultas().tbConsCliDep;
    MemTable& clientes = propia ? m_envio.Mantenimientos().tbClientes : m_envio.Consultas().tbConsClientes;
    if (propia) {
        ValidaCodigoTabla(departamentos, &envios(), {core::Variant(edit->text())}, u"V_COD"_s, FiltroCliente(cliente), false,
                          {u"V_COD"_s}, {u"V_COD_CLI_DEP"_s}, {m_pagina.CampoDepartamento().descripcion()}, {u"V_NOM"_s});
    } else {
        // The customers are aligned too, although the lookup is for a department, because an
        // emptied code leads to a search in them further down.
        alineaClientes();
        alineaDepartamentos();
        ValidaCodigoTabla(departamentos, &envios(), {core::Variant(edit->text())}, u"V_COD"_s, QString(), true, {u"V_COD"_s},
                          {u"V_COD_CLI_DEP"_s}, {m_pagina.CampoDepartamento().descripcion()}, {u"V_NOM"_s});
    }
    edit->setText(Texto(envios(), u"V_COD_CLI_DEP"_s));
    if (edit->text() == contenido())
        return;
    // The own branch's departments and customers go to the origin; another branch's, while the
    // shipment is being entered, to the destination.
    const bool destino = !propia && insercion;
    if (!edit->text().isEmpty()) {
        cargaDepartamento(departamentos, destino);
        return;
    }
    if (!ConfirmaSobrescribirDireccion(destino ? u"¿Desea cargar los datos del cliente en destino?"_s
                                               : u"¿Desea cargar los datos del cliente en origen?"_s,
                                       destino))
        return;
    // The fallback needs the customer's record as the current one, so a closed table or an unknown
    // code ends here with the address unchanged.
    if (!clientes.isActive() || !clientes.locate(u"V_COD"_s, core::Variant(cliente)))
        return;
    const bool limpia = cliente.isEmpty();
    if (destino)
        CargaDestinoCliente(&clientes, limpia);
    else
        CargaOrigenCliente(&clientes, limpia);
    m_propio.cargaAvisosCliente(&clientes, limpia);
}

// Works like the exit, but a choice always has a department to load, so there is no fallback to
// the customer and the query customers need no alignment.
void CamposEnvio::bebdCodCliDepPropertiesButtonClick()
{
    auto* edit = m_pagina.CampoDepartamento().codigo();
    const QString cliente = clienteTecleado();
    const bool propia = agenciaPropia();
    bool elegido = false;
    if (propia) {
        elegido = EjecutaLista(u"TfManCliDep"_s, &envios(), {u"V_COD"_s}, {u"V_COD_CLI_DEP"_s}, {u"V_NOM"_s},
                               {m_pagina.CampoDepartamento().descripcion()}, u"V_NOM"_s, FiltroCliente(cliente), false);
    } else {
        alineaDepartamentos();
        elegido = EjecutaLista(u"TfManConsCliDep"_s, &envios(), {u"V_COD"_s}, {u"V_COD_CLI_DEP"_s}, {u"V_NOM"_s},
                               {m_pagina.CampoDepartamento().descripcion()}, u"V_NOM"_s, QString(), true);
    }
    if (!elegido)
        return;
    edit->setText(Texto(envios(), u"V_COD_CLI_DEP"_s));
    if (edit->text() != contenido()) {
        const MemTable& departamentos = propia ? m_envio.Mantenimientos().tbCliDep : m_envio.Consultas().tbConsCliDep;
        cargaDepartamento(departamentos, !propia && enInsercion());
    }
    setContenido(edit->text());
}

// --- the time window ---

void CamposEnvio::LimpiaFranjas()
{
    m_franjaCliente = m_horarioCliente = m_franjaServicio = m_horarioServicio = false;
}

// The window can be edited when the hour box is off, the service type allows it, and either the
// customer allows it or the login is a branch's. For example, with the service flag on and the
// customer flag off, a branch login gets the field and another login doesn't. When closed, the row
// gets a single space, so an earlier choice is not kept. Run it after any of these inputs changes.
void CamposEnvio::ReglaFranjaHoraria()
{
    const bool d = modoDestinos();
    envios::PaginaDatosEnvio& datos = m_pagina.Datos();
    const bool habilita = !datos.chbHorario(d)->isChecked() && m_franjaServicio
                          && (m_franjaCliente || SesionActiva.TipoLogin == LoginKind::Branch);
    datos.lbFranjaHoraria(d)->setEnabled(habilita);
    datos.icbdbFranjaHoraria(d)->setEnabled(habilita);
    if (!habilita)
        Escribe(filaDestino(), u"V_FRANJA_HORARIA"_s, u" "_s);
}

// Rebuilds the window's state from the stored row rather than from what was typed. The flags are
// cleared first, so a customer or service type that isn't found counts as not allowing a window
// instead of inheriting the previous shipment's answer.
void CamposEnvio::ConfiguraFranjaHoraria()
{
    const bool d = modoDestinos();
    envios::PaginaDatosEnvio& datos = m_pagina.Datos();
    LimpiaFranjas();
    datos.lbFranjaHoraria(d)->setEnabled(false);
    datos.icbdbFranjaHoraria(d)->setEnabled(false);

    MemTable& e = envios();
    if (const QString agencia = Texto(e, u"V_COD_AGE_CARGO"_s); !agencia.isEmpty()) {
        MemTable* clientes = &m_envio.Mantenimientos().tbClientes;
        // Does the same alignment as alineaClientes, but for the branch stored in the row, which
        // need not be the one in the control.
        if (agencia != SesionActiva.CodAgencia) {
            clientes = &m_envio.Consultas().tbConsClientes;
            const std::optional<core::Variant> actual = clientes->param(u"V_COD_AGE"_s);
            if (!actual || actual->toString() != agencia) {
                clientes->close();
                clientes->setParam(u"V_COD_AGE"_s, agencia);
            }
            if (!clientes->isActive())
                clientes->open();
        }
        if (clientes->isActive() && clientes->locate(u"V_COD"_s, core::Variant(Texto(e, u"V_COD_CLI"_s)))) {
            m_franjaCliente = Marca(*clientes, u"B_FRANJA_HORARIA"_s);
            m_horarioCliente = Marca(*clientes, u"B_HORARIO"_s);
        }
    }
    // The service type is read from the destination's row, so with several destinations the flags
    // are those of the current one.
    MemTable& fila = filaDestino();
    MemTable& tipos = m_envio.Consultas().tbConsTipoServ;
    if (const QString tipo = Texto(fila, u"V_COD_TIPO_SERV"_s);
        !tipo.isEmpty() && tipos.isActive() && tipos.locate(u"V_COD"_s, core::Variant(tipo))) {
        m_franjaServicio = Marca(tipos, u"B_FRANJA_HORARIA"_s);
        m_horarioServicio = Marca(tipos, u"B_HORARIO"_s);
    }
    ReglaFranjaHoraria();

    QCheckBox* horario = datos.chbHorario(d);
    // Without a current row there are no hours to show, and the writes below would have nothing to
    // act on.
    if (!fila.isActive() || fila.isEmpty()) {
        horario->setChecked(false);
        return;
    }
    // Values behind a disabled control are removed, since the user could neither see them as
    // active nor correct them. The start-hour control stands for both hours, so they are emptied
    // together. A row that isn't being edited is just displayed.
    if (Editable(fila)) {
        if (!datos.icbdbFranjaHoraria(d)->isEnabled())
            fila.setValue(u"V_FRANJA_HORARIA"_s, u" "_s);
        if (!datos.tedbHoraEnvIni(d)->isEnabled()) {
            fila.setValue(u"SD_HORA_ENV_INI"_s, core::Variant::null());
            fila.setValue(u"SD_HORA_ENV_FIN"_s, core::Variant::null());
        }
    }
    // Both hours are needed for the tick: a start of 9:00 with no end leaves the box off.
    horario->setChecked(!fila.value(u"SD_HORA_ENV_INI"_s).isEmpty() && !fila.value(u"SD_HORA_ENV_FIN"_s).isEmpty());
}

// --- the delivery note and the authorisation ---

void CamposEnvio::medbAlbaranExit()
{
    Escribe(envios(), u"V_ALBARAN"_s, RellenaIzquierda(m_albaran.text(), u"0"_s, 10));
}

// True means the key was handled here and must not reach the edit; false leaves it to the edit's
// normal behaviour.
bool CamposEnvio::medbAlbaranKeyDown(const QKeyEvent& key)
{
    widgets::TextEdit* edit = &m_albaran;
    // The keypad's Enter carries its own modifier, which would fail the comparison with no
    // modifiers if it were not masked out.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Down
                                   || key.key() == Qt::Key_Up)) {
        // Up moves to the previous field and the other three keys to the next one.
        m_form.SeleccionaSiguiente(edit, key.key() != Qt::Key_Up, true);
        return true;
    }
    if (key.key() != Qt::Key_V || mods != Qt::ControlModifier)
        return false;
    // Consumed: the edit would otherwise paste the text a second time over what is set here.
    const QClipboard* portapapeles = QGuiApplication::clipboard();
    if (!portapapeles->mimeData() || !portapapeles->mimeData()->hasText())
        return true;
    const QString texto = portapapeles->text();
    MemTable& e = envios();
    // Text of up to ten characters is taken as the note's number and stored as it comes; the
    // padding waits for the exit. With 22 characters it is split into 6 + 6 + 10:
    // 0001010002020000000123 gives charge branch 000101, origin branch 000202 and note 0000000123.
    // Other lengths change nothing, though the key still counts as handled.
    if (texto.size() <= 10) {
        Escribe(e, u"V_ALBARAN"_s, texto);
    } else if (texto.size() == 22) {
        for (const auto& [c, campo, desde, cuantos] :
             {std::tuple{static_cast<QWidget*>(m_pagina.CampoAgenciaCargo().codigo()), u"V_COD_AGE_CARGO"_s, 0, 6},
              {m_pagina.CampoAgenciaOrigen().codigo(), u"V_COD_AGE_ORI"_s, 6, 6}, {edit, u"V_ALBARAN"_s, 12, 10}}) {
            // Focus is moved before the write, so the previous field is left with its code already
            // in the row. A disabled, hidden or unfocusable control is passed over for focus, but
            // its column is written all the same.
            if (c->isEnabled() && c->isVisibleTo(&m_form) && c->focusPolicy() != Qt::NoFocus)
                c->setFocus();
            Escribe(e, campo, texto.mid(desde, cuantos));
        }
        // The edit is set as well as the row, because medbAlbaranExit takes the number from the
        // edit's text.
        edit->setText(texto.mid(12, 10));
        edit->setCursorPosition(int(edit->text().size()));
    }
    return true;
}

// The rule comes first, as the tick is one of its inputs. Then, if the start-hour control is
// disabled, both hours are emptied, so the row doesn't keep hours the form no longer offers.
void CamposEnvio::chbHorarioClick()
{
    ReglaFranjaHoraria();
    MemTable& fila = filaDestino();
    if (!Editable(fila) || fila.isEmpty())
        return;
    if (!m_pagina.Datos().tedbHoraEnvIni(modoDestinos())->isEnabled()) {
        fila.setValue(u"SD_HORA_ENV_INI"_s, core::Variant::null());
        fila.setValue(u"SD_HORA_ENV_FIN"_s, core::Variant::null());
    }
}

// Callers pass mostrar as true for a customer of another branch, which is why the search goes to
// the query table. The label also needs a shipment being entered, no associated return and none of
// the opening modes listed here. Its text and colour are set whenever mostrar is true, even if one
// of those conditions keeps it hidden.
void CamposEnvio::MuestraAutorizacionCargoCliente(bool mostrar)
{
    QLabel* etiqueta = m_pagina.lbCliAutEnvASuCar();
    const TModoApertura modo = m_envio.ModoApertura();
    const bool desdeRecogida = modo == TModoApertura::moaRec || modo == TModoApertura::moaInfRec || modo == TModoApertura::moaRecDestinos
                               || modo == TModoApertura::moaInfRecDestinos || modo == TModoApertura::moaContRepRec
                               || modo == TModoApertura::moaContRepRecDest;
    etiqueta->setVisible(mostrar && enInsercion() && SesionActiva.TipoUsuario != u"3"
                         && m_pagina.Datos().cdbeAsociadoRet()->text().isEmpty() && !desdeRecogida);
    if (!mostrar)
        return;
    MemTable& clientes = m_envio.Consultas().tbConsClientes;
    // Must precede the search: the same customer code may exist in another branch, and the table
    // could still hold that one.
    alineaClientes();
    if (!clientes.locate(u"V_COD"_s, core::Variant(Texto(envios(), u"V_COD_CLI"_s))))
        return;
    const bool autoriza = Marca(clientes, u"B_AUT_ENV_REC_A_SU_CARGO"_s);
    etiqueta->setText(autoriza ? u"El cliente autoriza envíos a su cargo"_s : u"El cliente no autoriza envíos a su cargo"_s);
    etiqueta->setStyleSheet(autoriza ? u"color: #008000;"_s : u"color: #c00000;"_s);
}

// --- the customer's address ---

void CamposEnvio::CargaOrigenCliente(const MemTable* tabla, bool limpia)
{
    // The two column lists run in parallel, so index i names the source column and its _ORI
    // counterpart; ConSufijo has to keep the order. Columns the source lacks are written blank
    // rather than skipped, so no part of the former address survives. A null, closed or empty
    // table gives blanks too.
    MemTable& e = envios();
    const QStringList campos = ConSufijo(u"_ORI"_s);
    for (qsizetype i = 0; i < campos.size(); ++i) {
        core::Variant valor{QString()};
        if (!limpia && tabla && tabla->isActive() && !tabla->isEmpty() && tabla->hasField(CamposDireccion()[i]))
            valor = tabla->value(CamposDireccion()[i]);
        Escribe(e, campos[i], valor);
    }
}

// Extra destinations use the plain address column names, while the shipment's own destination uses
// them with _DES. The rest follows the same index pairing and blanking as the origin.
void CamposEnvio::CargaDestinoCliente(const MemTable* tabla, bool limpia)
{
    const bool enDestinos = modoDestinos();
    MemTable& fila = filaDestino();
    const QStringList campos = enDestinos ? CamposDireccion() : ConSufijo(u"_DES"_s);
    for (qsizetype i = 0; i < campos.size(); ++i) {
        core::Variant valor{QString()};
        if (!limpia && tabla && tabla->isActive() && !tabla->isEmpty() && tabla->hasField(CamposDireccion()[i]))
            valor = tabla->value(CamposDireccion()[i]);
        Escribe(fila, campos[i], valor);
    }
    const QString campoAgencia = enDestinos ? u"V_COD_AGE"_s : u"V_COD_AGE_DES"_s;
    widgets::TextEdit* nombreAgencia = m_pagina.CampoAgenciaDestino(enDestinos).descripcion();
    // The customer belongs to the charge branch, so that branch also becomes the destination's,
    // with its name copied from the control. Clearing removes code and name together, so they
    // can't disagree.
    if (limpia) {
        Escribe(fila, campoAgencia, QString());
        nombreAgencia->clear();
    } else {
        Escribe(fila, campoAgencia, Texto(envios(), u"V_COD_AGE_CARGO"_s));
        nombreAgencia->setText(m_pagina.CampoAgenciaCargo().descripcion()->text());
    }
}

bool CamposEnvio::ConfirmaSobrescribirDireccion(const QString& pregunta, bool destino)
{
    // Row and columns must match those the loaders write, or the user would be asked about a
    // different address from the one replaced. The mode matters for the destination alone; the
    // origin is in the shipment's row in both modes.
    const bool enDestinos = destino && modoDestinos();
    const MemTable& fila = !destino ? envios() : filaDestino();
    const QStringList campos = !destino ? ConSufijo(u"_ORI"_s) : enDestinos ? CamposDireccion() : ConSufijo(u"_DES"_s);
    return ConfirmaSobrescribir(fila, campos, pregunta);
}

// --- hints and documents ---

void CamposEnvio::HintAgenciaCargo(const QString& codigo)
{
    // The returned hint is kept in a member, one for each branch field, so a new code replaces
    // that field's earlier hint.
    m_hintAgeCargo = PistasPanel::PistaAgencia(m_envio.Consultas().tbConsAgencias, codigo, m_pagina.CampoAgenciaCargo().controles());
}

void CamposEnvio::HintAgenciaOrigen(const QString& codigo)
{
    m_hintAgeOri = PistasPanel::PistaAgencia(m_envio.Consultas().tbConsAgencias, codigo, m_pagina.CampoAgenciaOrigen().controles());
}

void CamposEnvio::HintAgenciaDestino(const QString& codigo)
{
    m_hintAgeDes = PistasPanel::PistaAgencia(m_envio.Consultas().tbConsAgencias, codigo, m_pagina.CampoAgenciaDestino().controles());
}

// Removes the unsaved documents, recognised by a negative I_ID, of one destination. With destino 0
// and records (-1, 0), (15, 0) and (-2, 7) as id and destination, just the first goes. If the
// table is closed there is nothing to delete, but the sheet still forgets its deleted documents
// for that destination.
void CamposEnvio::BorraDocumentosDestino(int destino)
{
    MemTable& documentos = m_envio.Mantenimientos().tbEnvDoc;
    if (!documentos.isActive()) {
        m_pagina.Documentacion().OlvidaDocumentosBorrados(destino);
        return;
    }
    // The filter is lifted so that documents it hides are examined too, and its text and state are
    // put back at the end.
    const bool filtrado = documentos.isFiltered();
    const QString filtro = documentos.filter();
    documentos.setFiltered(false);
    // Going backwards keeps the remaining indexes valid, since a deletion shifts the records after
    // it.
    for (int i = documentos.recordCount() - 1; i >= 0; --i) {
        const int id = documentos.valueAt(i, documentos.fieldIndex(u"I_ID"_s)).toInt();
        const int enDestino = documentos.valueAt(i, documentos.fieldIndex(u"I_ID_ENV_DES"_s)).toInt();
        if (id < 0 && enDestino == destino) {
            // Indexes start at 0 and record numbers at 1, so index 2 is record 3.
            documentos.setRecNo(i + 1);
            documentos.deleteRecord();
        }
    }
    documentos.setFilter(filtro);
    documentos.setFiltered(filtrado);
    m_pagina.Documentacion().OlvidaDocumentosBorrados(destino);
}
