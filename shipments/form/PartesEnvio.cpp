/*
 * Builds the working parts of the shipment form in three stages and joins them with callbacks. The
 * constructor makes the field rules, the address blocks and the save; CreaIndicadores adds the
 * indicators and the notices; CreaComandos makes the parts behind the commands. Parts passed by
 * reference must already exist, while callbacks look up the member pointer only when they run, so
 * they may name a part made at a later stage. The pickup data and the code of the last saved
 * shipment live here and are shared through such callbacks.
 */
#include "shipments/form/PartesEnvio.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AvisosRegistro.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/DireccionesFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/AccionesEnvio.h"
#include "shipments/form/BultosEnvio.h"
#include "shipments/form/CabeceraEnvio.h"
#include "shipments/form/CamposEnvio.h"
#include "shipments/form/ClaveEnvio.h"
#include "shipments/form/ComandosGrabarEnvio.h"
#include "shipments/form/DevolucionesEnvio.h"
#include "shipments/form/EdicionEnvio.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/GrabacionEnvio.h"
#include "shipments/form/ImpresionesEnvio.h"
#include "shipments/form/IndicadoresEnvio.h"
#include "shipments/form/MantenimientosEnvio.h"
#include "shipments/form/OtrosComandosEnvio.h"
#include "shipments/form/PaginaCargos.h"
#include "shipments/form/PaginaDocumentos.h"
#include "shipments/form/PaginaEnvio.h"
#include "shipments/form/PaginaEstados.h"
#include "shipments/form/PaginaFormularioEnvio.h"
#include "shipments/form/PaginaGarantias.h"
#include "shipments/form/PaginaMensajes.h"
#include "shipments/form/PaginaPartesCobertura.h"
#include "shipments/form/PreparacionEnvio.h"
#include "shipments/form/PreparacionEnvioRecogida.h"
#include "shipments/form/SerieDestinos.h"
#include "shipments/routines/CargasEnvio.h"

#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

PartesEnvio::PartesEnvio(Formulario& formulario, ContextoPagina<EnvioMostrado>& contexto, CabeceraEnvio& cabecera, MostrarEnvio::Paginas paginas,
                         const QString& filtroTiposServicio)
    : m_form(formulario), m_contexto(contexto), m_cabecera(cabecera), m_paginas(paginas)
{
    envios::PaginaEnvio& envio = m_paginas.envio;
    envios::PaginaDocumentos& documentos = envio.Documentacion();
    // Made first because the address blocks and the save call it from their callbacks. Its own
    // notice callback dereferences avisos, which stays null until CreaIndicadores, so no customer
    // notices may be loaded through it before that stage.
    campos = std::make_unique<CamposEnvio>(
        m_contexto, envio, *m_cabecera.medbAlbaran, filtroTiposServicio,
        CamposEnvio::Contexto{[this](const MemTable* tabla, bool limpia) { avisos->CargaAvisosClienteEditable(tabla, limpia); },
                              Indica(&IndicadoresEnvio::HabilitaPagosAduana)});
    campos->Conecta();
    // Starts from the context the page supplies and adds the steps that need other parts.
    DireccionesFormulario::Contexto bloques = envio.ContextoDirecciones();
    bloques.pagosAduana = Indica(&IndicadoresEnvio::HabilitaPagosAduana);
    bloques.avisosDirHab = [this](bool remitente) { avisos->CargaAvisosDirHabEditable(remitente); };
    bloques.propuestaAvisos = [this](bool remitente, bool destinoExtra, TStructCliDirHab& direccion) {
        avisos->PropuestaDirHab(remitente, destinoExtra, direccion);
    };
    // A destination whose branch handles no documents loses its unsaved ones.
    bloques.reglaDocumentos = [this, &documentos](int destino) {
        // The tab is configured before the test, since the visibility read next decides whether
        // the destination's documents are dropped.
        documentos.ConfiguraTabDocumentos();
        if (!documentos.PestanaDocumentosVisible())
            campos->BorraDocumentosDestino(destino);
    };
    // Every block other than Origen puts its hint on the destination agency.
    bloques.hintAgencia = [this](DireccionesFormulario::Bloque bloque, const QString& agencia) {
        bloque == DireccionesFormulario::Bloque::Origen ? campos->HintAgenciaOrigen(agencia) : campos->HintAgenciaDestino(agencia);
    };
    // The context is moved into the new object, so every callback has to be set before this line.
    direcciones = new DireccionesFormulario(m_contexto.modelo.Consultas(), m_contexto.modelo.Mantenimientos().tbCliDirHab, std::move(bloques));
    // The callbacks name serie, bultos and acciones, which are null until CreaComandos has run; a
    // save can start only after that. Presentacion() can be called this early because its
    // indicator steps test for indicadores when they run.
    grabacion = std::make_unique<GrabacionEnvio>(
        m_contexto, Presentacion(),
        GrabacionEnvio::Controles{envio, m_paginas.estados, m_paginas.cargos, documentos, m_paginas.partesCobertura, m_paginas.garantias,
                                  *m_cabecera.bRefrescaTodo},
        GrabacionEnvio::Contexto{[this](const remoting::DataParameterArray& salidas) { serie->TrasGrabarEnvio(salidas); },
                                 [this] { m_contexto.modelo.RecuerdaGuardado(); }, [this] { return bultos->EditaBultos(); },
                                 [this] { acciones->ConsolidaBultosEnvio(); },
                                 [this](bool mostrar) { campos->MuestraAutorizacionCargoCliente(mostrar); }, [this] { return codRecogida; },
                                 [this] { return estadoRealizadoRec; }, [this](const QString& codigo) { codEnvio = codigo; },
                                 [](const QString& envio, const QString& recogida, bool realizado) {
                                     // Here envio is the lambda's own text parameter and hides the
                                     // page of the same name; the lambda captures nothing.
                                     return AsignaEnvioRecogida(envio, recogida, realizado, true);
                                 }});
}

// Defaulted here because the header only forward-declares the types held by the unique_ptr
// members, and deleting them needs the full types. Members go in reverse order of declaration, so
// edicion is destroyed before the grabacion it was given.
PartesEnvio::~PartesEnvio() = default;

// Turns a method of IndicadoresEnvio into a plain callable. The pointer is tested at each call and
// not when the callable is made, so a step requested before CreaIndicadores does nothing and the
// same callable works afterwards. It keeps this object's address, so it must not outlive it.
std::function<void()> PartesEnvio::Indica(void (IndicadoresEnvio::*paso)())
{
    return [this, paso] {
        if (indicadores)
            (indicadores.get()->*paso)();
    };
}

// Builds a fresh set of callables on each call, all bound to the same form and parts. The entries
// are matched by position, and many neighbours share the same signature, so two swapped lines
// would still compile and run the wrong display step.
PresentacionEnvio PartesEnvio::Presentacion()
{
    // The lambdas that capture f by reference reach the form itself, so they stay valid after this
    // method returns; an ordinary local variable captured that way would dangle.
    Formulario& f = m_form;
    return {[&f](const TClaveEnvio& clave, bool busca) { f.MuestraEnvio(clave, busca); },
            [&f](bool completo) { f.CierraTablasEnvio(completo); },
            [this] { m_cabecera.MuestraCodigo(m_contexto.modelo.Mantenimientos().tbEnvios); },
            [&f] { f.MuestraImportesEnvio(); },
            [this](bool limpia) { m_paginas.envio.MuestraDescripcionesEnvio(limpia); },
            [&f](bool edicion) { f.ActivaEdicionEnvio(edicion); },
            [&f] { f.ConfiguraPestanasEnvio(); },
            Indica(&IndicadoresEnvio::MuestraTipoAsociado),
            Indica(&IndicadoresEnvio::MuestraSegundasDir),
            Indica(&IndicadoresEnvio::MuestraPendienteValidar),
            Indica(&IndicadoresEnvio::MuestraModificacionDestinatario),
            Indica(&IndicadoresEnvio::MuestraCambioFechaCliente),
            Indica(&IndicadoresEnvio::MuestraGenEtiqDev),
            Indica(&IndicadoresEnvio::MuestraGenRecogida),
            Indica(&IndicadoresEnvio::HabilitaRecogidaAsociada),
            Indica(&IndicadoresEnvio::MuestraTipoTransito),
            Indica(&IndicadoresEnvio::MuestraEstadoActual),
            Indica(&IndicadoresEnvio::CalculaKmsDestino),
            Indica(&IndicadoresEnvio::HabilitaPais),
            Indica(&IndicadoresEnvio::HabilitaRetorno),
            [&f] { f.ConfiguraFranjaHoraria(); },
            Indica(&IndicadoresEnvio::HabilitaPagosAduana)};
}

void PartesEnvio::CreaIndicadores()
{
    EnvioMostrado& envio = m_contexto.modelo;
    TfcdmMantenimientos& m = envio.Mantenimientos();
    envios::PaginaEnvio& pagina = m_paginas.envio;
    // Takes direcciones and campos by reference, both made in the constructor. From here on the
    // callables returned by Indica take effect.
    indicadores = std::make_unique<IndicadoresEnvio>(envio, pagina, m_paginas.estados, *direcciones, *campos, m_cabecera);
    indicadores->InstalaPistas();
    campos->LimpiaFranjas();
    // Once this exists, the notice callbacks handed out by the constructor can run. The closing
    // list names the columns that form a shipment's key.
    avisos = std::make_unique<AvisosRegistro>(AvisosRegistro::Contexto{&m_contexto.ventana, pagina.pnEnvioFecha(),
                                                                [&envio] { return envio.DestinosMultiples(); },
                                                                [&pagina] { pagina.ActualizaIconosAvisos(); }, &m.tbEnvios, &m.tbEnvAvisos,
                                                                &m.tbEnvDestinos, &m.tbCliDirHab,
                                                                {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s}});
    // Runs once for the sender and once for the recipient, and ties two buttons to the same action
    // each time: the page's own one and the one in the address block.
    for (const auto& [boton, remitente] : {std::pair{envios::PaginaEnvio::AvisosRem, true}, {envios::PaginaEnvio::AvisosDes, false}}) {
        // The flag is copied into the lambda because the loop variable is gone by the time the
        // button is pressed.
        const auto abre = [this, remitente = remitente] { remitente ? avisos->AbreAvisosRemitente() : avisos->AbreAvisosDestinatario(); };
        m_contexto.comandos->registra(pagina.Boton(QString::fromUtf16(boton)), abre);
        m_contexto.comandos->registra(pagina.BotonAvisosBloque(remitente), abre);
    }
}

// The order of creation matters: acciones needs avisos, otrosComandos needs bultos, clave and
// edicion need grabacion, and preparacionRecogida needs preparacion, all as references. What is
// reached only from inside a lambda may be created further down.
void PartesEnvio::CreaComandos(CargasEnvio& cargas)
{
    envios::PaginaEnvio& pagina = m_paginas.envio;
    Formulario& f = m_form;
    // Shows a shipment by its key with the search flag off; acciones and devoluciones share it.
    const auto muestra = [&f](const TClaveEnvio& c) { f.MuestraEnvio(c, false); };
    acciones = new AccionesEnvio(m_contexto, pagina, m_paginas.mensajes, *avisos, cargas, m_cabecera,
                                 {muestra, [this](const QString& destino, const QString& cargo, const QString& origen) {
                                      // The three codes arrive as destination, charge and origin.
                                      // All are strings, so a changed order would compile and put
                                      // hints on the wrong fields.
                                      campos->HintAgenciaDestino(destino);
                                      campos->HintAgenciaCargo(cargo);
                                      campos->HintAgenciaOrigen(origen);
                                  }});
    acciones->Conecta();
    // Must come before otrosComandos, which receives it by reference.
    bultos = new BultosEnvio(m_contexto, pagina);
    bultos->RegistraComandos();
    devoluciones = std::make_unique<DevolucionesEnvio>(m_contexto, pagina, cargas, DevolucionesEnvio::Contexto{muestra});
    devoluciones->RegistraComandos();
    otrosComandos = std::make_unique<OtrosComandosEnvio>(m_contexto, pagina, *bultos);
    otrosComandos->RegistraComandos();
    impresiones = std::make_unique<ImpresionesEnvio>(m_contexto, pagina, *m_cabecera.meCodAgeCargo, *m_cabecera.meCodAgeOri, *m_cabecera.meAlbaran);
    impresiones->RegistraComandos();
    clave = new ClaveEnvio(m_contexto, Presentacion(), {m_cabecera, cargas, *grabacion, m_paginas.cargos},
                           {[this] { acciones->MuestraAgenciasEnvio(); },
                            [this] {
                                // Called on the object because it also clears the model's saved
                                // record, while the table-emptying calls on PreparacionEnvio below
                                // are static. preparacion is created further down, so this
                                // callback must not run while CreaComandos is still at work.
                                preparacion->VaciaTablaEnvios();
                                avisos->VaciaTablaAvisos();
                                PreparacionEnvio::VaciaTablaDoc();
                                PreparacionEnvio::VaciaTablaAlbDev();
                                PreparacionEnvio::VaciaTablaPlanEntregas();
                                PreparacionEnvio::VaciaTablaDatosAdicionales();
                            }});
    clave->Conecta();
    // The callbacks to preparacion and serie refer to parts not yet made and are resolved when
    // used. The last one reads recogida.AutKm at call time, so it reports the current pickup and
    // not the one present when the form was built.
    edicion = std::make_unique<EdicionEnvio>(
        m_contexto, Presentacion(),
        EdicionEnvio::Controles{m_cabecera, pagina, m_paginas.estados, m_paginas.partesCobertura, m_paginas.garantias, *direcciones, cargas,
                                *grabacion},
        EdicionEnvio::Contexto{[this](const QString& mensaje, bool muestra) { return m_contexto.modelo.PuedeModificar(mensaje, muestra); },
                               [this] { preparacion->FusionaRegistroNoImportado(); }, [&f] { return f.ConfirmaCancelarEnvio(); },
                               [this] { serie->CancelaEnvio(); }, [this](int destino) { campos->BorraDocumentosDestino(destino); },
                               [this](bool mostrar) { campos->MuestraAutorizacionCargoCliente(mostrar); },
                               [this](const QString& c) { campos->HintAgenciaCargo(c); }, [this](const QString& c) { campos->HintAgenciaOrigen(c); },
                               [this](const QString& c) { campos->HintAgenciaDestino(c); }, [this] { return recogida.AutKm; }});
    edicion->RegistraComandos();
    mantenimientos = std::make_unique<MantenimientosEnvio>(m_contexto, pagina);
    mantenimientos->RegistraComandos();
    // This part and preparacionRecogida need each other. It is made first and reaches the other
    // through a callback, while the other takes it as a reference; turning the order round would
    // dereference a null pointer.
    preparacion = std::make_unique<PreparacionEnvio>(
        m_contexto, Presentacion(),
        PreparacionEnvio::Controles{m_cabecera, pagina, m_paginas.estados, *campos, *direcciones, *avisos, cargas, *grabacion},
        PreparacionEnvio::Contexto{[this](const MemTable* tabla, bool limpia) { avisos->CargaAvisosClienteEditable(tabla, limpia); },
                                   [&f](bool anulado) { f.MarcaEnvioAnulado(anulado); },
                                   [this] { preparacionRecogida->PreparaEnvioRecogida(); }});
    preparacion->RegistraComandos();
    preparacionRecogida = std::make_unique<PreparacionEnvioRecogida>(
        m_contexto.modelo, PreparacionEnvioRecogida::Recogida{recogida, codRecogida},
        PreparacionEnvioRecogida::Controles{pagina, *avisos, *preparacion},
        PreparacionEnvioRecogida::Contexto{[this](bool kmsAutorizados) {
                                               // The series is started before its counter is
                                               // refreshed.
                                               serie->Inicia(kmsAutorizados);
                                               serie->ActualizaContadorDestinos();
                                           },
                                           [this] {
                                               const auto& b = serie->Botones();
                                               // Puts the fifth button first and then the first
                                               // four in their order, so Botones() has to supply at
                                               // least five.
                                               return PreparacionEnvioRecogida::BotonesDestinos{b[4], b[0], b[1], b[2], b[3]};
                                           }});
    // Reads and writes codEnvio through callbacks. The save writes the same member, which is how
    // the code of a saved shipment reaches the series.
    serie = new SerieDestinos(m_contexto, Presentacion(), {pagina, pagina.Documentacion(), *campos},
                              {[this] { return codRecogida; }, [this] { return estadoRealizadoRec; }, [this] { return codEnvio; },
                               [this](const QString& codigo) { codEnvio = codigo; }});
    serie->Conecta();
    // Its callback advances the series through serie, created just above.
    comandosGrabar = std::make_unique<ComandosGrabarEnvio>(m_contexto, Presentacion(), pagina, *grabacion,
                                                           ComandosGrabarEnvio::Contexto{[this] { serie->PasoSerie(); }});
    comandosGrabar->Conecta();
}
