#include "shipments/form/CamposEnvio.h"

#include "data/LookupOperations.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/base/gorbFormatos.h"
#include "framework/base/gorbStrs.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbTextos.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/PistasPanel.h"
#include "framework/forms/RasgosModoAperturaEnvios.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"
#include "shipments/form/PaginaDocumentos.h"
#include "shipments/form/TfEnvios.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QApplication>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

const QString filtroActivas = u"B_ACTIVA = True"_s;
const QString filtroActivasTexto = u"B_ACTIVA = 'True'"_s;

const QStringList camposDireccion{u"V_NOM"_s, u"V_TLF"_s, u"V_CP"_s, u"V_POB"_s, u"V_DIR"_s, u"V_TIPO_VIA"_s, u"V_NUM"_s, u"V_PISO"_s};

QStringList conSufijo(const QString& sufijo)
{
    QStringList out;
    for (const QString& c : camposDireccion)
        out.append(c + sufijo);
    return out;
}

// Red while the value needs attention, the window's own colour otherwise.
// Red while it asks for attention, also while browsing; else each colour group's own colour (a
// disabled control keeps its disabled one).
void pintaAtencion(QWidget* w, QPalette::ColorRole papel, bool atencion)
{
    QPalette paleta = w->palette();
    const QPalette propia = QApplication::palette(w);
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        paleta.setColor(g, papel, atencion ? QColor(Qt::red) : propia.color(g, papel));
    w->setPalette(paleta);
}

bool editable(const MemTable& t)
{
    return t.isActive() && (t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert);
}

QString texto(const MemTable& t, const QString& campo)
{
    return TablaConFila(t) && t.hasField(campo) ? t.value(campo).toString() : QString();
}

bool marca(const MemTable& t, const QString& campo)
{
    return TablaConFila(t) && t.hasField(campo) && t.value(campo).toBool();
}

QString filtroCliente(const QString& cliente)
{
    return u"V_COD_CLI = '"_s + QString(cliente).replace(u'\'', u"''"_s) + u'\'';
}

} // namespace

CamposEnvio::CamposEnvio(TfEnvios& form) : m_form(form) {}

template <class T>
T* CamposEnvio::control(const QString& nombre) const
{
    T* c = m_form.findChild<T*>(nombre);
    Q_ASSERT_X(c, "CamposEnvio", qPrintable(nombre));
    return c;
}

MemTable& CamposEnvio::envios() const
{
    return fcdmMantenimientos->tbEnvios;
}

MemTable& CamposEnvio::destinos() const
{
    return fcdmMantenimientos->tbEnvDestinos;
}

bool CamposEnvio::modoDestinos() const
{
    return m_form.DestinosMultiples();
}

MemTable& CamposEnvio::filaDestino() const
{
    return modoDestinos() ? destinos() : envios();
}

QString CamposEnvio::agenciaCargo() const
{
    return control<widgets::ButtonEdit>(u"bebdCodAgeCargo"_s)->text();
}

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

void CamposEnvio::escribe(MemTable& tabla, const QString& campo, const core::Variant& valor)
{
    if (editable(tabla))
        tabla.setValue(campo, valor);
}

QString CamposEnvio::codigoAgencia(const QString& texto)
{
    return RellenaIzquierda(texto.trimmed(), u"0"_s, 6);
}

bool CamposEnvio::ejecutaLista(const QString& clase, MemTable* destino, const QStringList& origen, const QStringList& campos,
                               const QStringList& camposEdits, const QList<QLineEdit*>& edits, const QString& orden,
                               const QString& filtro, bool restaura, const QString& nomMenu, const QString& captionMenu)
{
    const ListFormFactory fabrica = FabricaFormularioLista(clase);
    if (!fabrica)
        return false;
    return SeleccionaRegistro(fabrica, destino, origen, campos, camposEdits, edits, nomMenu, captionMenu, orden, filtro, restaura);
}

void CamposEnvio::Conecta()
{
    const auto salida = [this](const QString& nombre, void (CamposEnvio::*manejador)()) {
        auto* e = control<widgets::ButtonEdit>(nombre);
        QObject::connect(e, &widgets::ButtonEdit::exited, &m_form, [this, manejador] { TfFormBase::EjecutaComando([&] { (this->*manejador)(); }); });
    };
    const auto boton = [this](const QString& nombre, void (CamposEnvio::*manejador)()) {
        auto* e = control<widgets::ButtonEdit>(nombre);
        QObject::connect(e, &widgets::ButtonEdit::buttonClicked, &m_form, [this, manejador](int indice) {
            if (indice == 0)
                TfFormBase::EjecutaComando([&] { (this->*manejador)(); });
        });
    };
    const auto codigo = [&](const QString& nombre, void (CamposEnvio::*exit)(), void (CamposEnvio::*click)()) {
        salida(nombre, exit);
        boton(nombre, click);
    };
    codigo(u"bebdCodAgeCargo"_s, &CamposEnvio::bebdCodAgeCargoExit, &CamposEnvio::bebdCodAgeCargoPropertiesButtonClick);
    codigo(u"bebdCodCli"_s, &CamposEnvio::bebdCodCliExit, &CamposEnvio::bebdCodCliPropertiesButtonClick);
    codigo(u"bebdCodCliDep"_s, &CamposEnvio::bebdCodCliDepExit, &CamposEnvio::bebdCodCliDepPropertiesButtonClick);
    for (const QString& n : {u"bebdCodTipoServ"_s, u"bebdCodTipoServDestinos"_s})
        codigo(n, &CamposEnvio::bebdCodTipoServExit, &CamposEnvio::bebdCodTipoServPropertiesButtonClick);
    for (const QString& n : {u"bebdCodSalRuta"_s, u"bebdCodSalRutaDestinos"_s})
        codigo(n, &CamposEnvio::bebdCodSalRutaExit, &CamposEnvio::bebdCodSalRutaPropertiesButtonClick);
    codigo(u"bebdCodAgeOri"_s, &CamposEnvio::bebdCodAgeOriExit, &CamposEnvio::bebdCodAgeOriPropertiesButtonClick);
    codigo(u"bebdCodAgeDes"_s, &CamposEnvio::bebdCodAgeDesExit, &CamposEnvio::bebdCodAgeDesPropertiesButtonClick);
    codigo(u"bebdCodAgeDesDestinos"_s, &CamposEnvio::bebdCodAgeDesDestinosExit,
           &CamposEnvio::bebdCodAgeDesDestinosPropertiesButtonClick);
    codigo(u"bebdCodPais"_s, &CamposEnvio::bebdCodPaisExit, &CamposEnvio::bebdCodPaisPropertiesButtonClick);
    codigo(u"bebdCodPaisDestinos"_s, &CamposEnvio::bebdCodPaisDestinosExit, &CamposEnvio::bebdCodPaisDestinosPropertiesButtonClick);

    auto* albaran = control<widgets::TextEdit>(u"medbAlbaran"_s);
    QObject::connect(albaran, &widgets::TextEdit::exited, &m_form, [this] { TfFormBase::EjecutaComando([this] { medbAlbaranExit(); }); });
    for (const auto& [nombre, destinos] : {std::pair{u"cdbeDoc"_s, false}, {u"cdbePaq"_s, false}, {u"cdbeDocDestinos"_s, true},
                                            {u"cdbePaqDestinos"_s, true}}) {
        auto* e = control<widgets::TextEdit>(nombre);
        QObject::connect(e, &widgets::TextEdit::exited, &m_form, [this, e, destinos = destinos] {
            TfFormBase::EjecutaComando([&] { destinos ? cdbeDocDestinosExit(e) : cdbeDocExit(e); });
        });
    }
    for (const auto& [nombre, destinos] : {std::pair{u"cedbImpuesto"_s, false}, {u"cedbBaseImp"_s, false},
                                            {u"cedbImpuestoDestinos"_s, true}, {u"cedbBaseImpDestinos"_s, true}}) {
        auto* e = control<widgets::CurrencyEdit>(nombre);
        QObject::connect(e, &widgets::CurrencyEdit::exited, &m_form, [this, destinos = destinos] {
            TfFormBase::EjecutaComando([&] { destinos ? cedbImpuestoDestinosExit() : cedbImpuestoExit(); });
        });
    }
    for (const QString& n : {u"cedbAnticipo"_s, u"cedbCobCli"_s, u"cedbValor"_s, u"cedbReembolso"_s, u"cedbValorDestinos"_s,
                             u"cedbCobCliDestinos"_s, u"cedbReembolsoDestinos"_s}) {
        auto* e = control<widgets::CurrencyEdit>(n);
        // The value shown changes when the user types and when the row or its field changes.
        QObject::connect(e, &QLineEdit::textChanged, &m_form, [this, e] { cedbAnticipoPropertiesChange(e); });
    }
    for (const QString& n : {u"chbdbEnvRevision"_s, u"chbdbPorteDebCli"_s, u"chbdbGestOri"_s, u"chbdbGestDes"_s,
                             u"chbdbGestDesDestinos"_s, u"chbdbAcuse"_s, u"chbdbAcuseDestinos"_s, u"chbdbRetorno"_s,
                             u"chbdbRetornoDestinos"_s, u"chbdbSabado"_s, u"chbdbSabadoDestinos"_s}) {
        auto* c = control<QCheckBox>(n);
        QObject::connect(c, &QCheckBox::toggled, &m_form, [this, c] { PintaMarcaAtencion(c); });
    }
    for (const QString& n : {u"chbHorario"_s, u"chbHorarioDestinos"_s})
        QObject::connect(control<QCheckBox>(n), &QCheckBox::clicked, &m_form, [this] { TfFormBase::EjecutaComando([this] { chbHorarioClick(); }); });
}

// --- charge branch, customer and department ---

void CamposEnvio::alineaClientes()
{
    MemTable& clientes = fcdmConsultas->tbConsClientes;
    const QString agencia = agenciaCargo();
    const std::optional<core::Variant> actual = clientes.param(u"V_COD_AGE"_s);
    if (!actual || actual->toString() != agencia) {
        clientes.close();
        clientes.setParam(u"V_COD_AGE"_s, agencia);
    }
    if (!clientes.isActive())
        clientes.open();
}

void CamposEnvio::alineaDepartamentos()
{
    MemTable& departamentos = fcdmConsultas->tbConsCliDep;
    const QString cliente = control<widgets::ButtonEdit>(u"bebdCodCli"_s)->text();
    const QString agencia = agenciaCargo();
    const std::optional<core::Variant> cli = departamentos.param(u"V_COD_CLI"_s);
    const std::optional<core::Variant> age = departamentos.param(u"V_COD_AGE"_s);
    if (!cli || !age || cli->toString() != cliente || age->toString() != agencia) {
        departamentos.close();
        departamentos.setParam(u"V_COD_CLI"_s, cliente);
        departamentos.setParam(u"V_COD_AGE"_s, agencia);
    }
}

void CamposEnvio::bebdCodAgeCargoExit()
{
    auto* edit = control<widgets::ButtonEdit>(u"bebdCodAgeCargo"_s);
    const QString codigo = codigoAgencia(edit->text());
    escribe(envios(), u"V_COD_AGE_CARGO"_s, codigo);
    edit->setText(codigo);
    if (edit->text() == contenido())
        return;
    ValidaCodigoTabla(fcdmConsultas->tbConsAgencias, &envios(), {core::Variant(codigo)}, u"V_COD"_s, filtroActivas, true,
                      {u"V_COD"_s}, {u"V_COD_AGE_CARGO"_s}, {control<QLineEdit>(u"edCodAgeCargo"_s)}, {u"V_NOM"_s});
    edit->setText(texto(envios(), u"V_COD_AGE_CARGO"_s));
    if (edit->text() != contenido())
        cambioAgenciaCargo();
    finAgenciaCargo();
}

void CamposEnvio::bebdCodAgeCargoPropertiesButtonClick()
{
    auto* edit = control<widgets::ButtonEdit>(u"bebdCodAgeCargo"_s);
    if (!ejecutaLista(u"TfManConsAgencias"_s, &envios(), {u"V_COD"_s}, {u"V_COD_AGE_CARGO"_s}, {u"V_NOM"_s},
                      {control<QLineEdit>(u"edCodAgeCargo"_s)}, u"V_NOM"_s, filtroActivas, true))
        return;
    edit->setText(texto(envios(), u"V_COD_AGE_CARGO"_s));
    if (edit->text() == contenido())
        return;
    cambioAgenciaCargo();
    MuestraAutorizacionCargoCliente(!agenciaPropia() && !texto(envios(), u"V_COD_CLI"_s).isEmpty());
    setContenido(edit->text());
    finAgenciaCargo();
}

void CamposEnvio::cambioAgenciaCargo()
{
    MemTable& e = envios();
    escribe(e, u"V_COD_CLI"_s, QString());
    control<QLineEdit>(u"edCodCli"_s)->clear();
    escribe(e, u"V_COD_CLI_DEP"_s, QString());
    control<QLineEdit>(u"edCodCliDep"_s)->clear();
    if (agenciaPropia() || m_form.ModoDatos() != TfEnvios::TModoDatos::modInsercion)
        CargaOrigenCliente(nullptr, true);
    else
        CargaDestinoCliente(nullptr, true);
    m_form.CargaAvisosCliente(nullptr, true);
}

void CamposEnvio::finAgenciaCargo()
{
    MuestraAutorizacionCargoCliente(!agenciaPropia() && !texto(envios(), u"V_COD_CLI"_s).isEmpty());
    HintAgenciaCargo(agenciaCargo());
    if (!agenciaPropia())
        BorraDocumentosDestino(modoDestinos() && destinos().isActive() && !destinos().isEmpty() ? destinos().value(u"I_ID"_s).toInt() : 0);
    m_form.Documentos().HabilitaBotones();
}

void CamposEnvio::cambioCliente(const MemTable& fila, bool consulta, bool limpia)
{
    escribe(envios(), u"V_COD_CLI_DEP"_s, QString());
    control<QLineEdit>(u"edCodCliDep"_s)->clear();
    const bool insercion = m_form.ModoDatos() == TfEnvios::TModoDatos::modInsercion;
    if (consulta && insercion) {
        if (ConfirmaSobrescribirDireccion(u"¿Desea cargar los datos del cliente en destino?"_s, true)) {
            CargaDestinoCliente(&fila, limpia);
            m_form.CargaAvisosCliente(&fila, limpia);
        }
    } else if (ConfirmaSobrescribirDireccion(u"¿Desea cargar los datos del cliente en origen?"_s, false)) {
        CargaOrigenCliente(&fila, limpia);
        m_form.CargaAvisosCliente(&fila, limpia);
    }
    if (consulta)
        MuestraAutorizacionCargoCliente(!agenciaPropia() && !texto(envios(), u"V_COD_CLI"_s).isEmpty());
    aplicaCliente(fila);
}

void CamposEnvio::aplicaCliente(const MemTable& fila)
{
    const bool hay = !texto(envios(), u"V_COD_CLI"_s).isEmpty();
    m_franjaCliente = hay && marca(fila, u"B_FRANJA_HORARIA"_s);
    m_horarioCliente = hay && marca(fila, u"B_HORARIO"_s);
    const bool enDestinos = modoDestinos();
    auto* dua = control<QCheckBox>(enDestinos ? u"chbdbPagoDUAImpDestinos"_s : u"chbdbPagoDUAImp"_s);
    auto* impuestos = control<QCheckBox>(enDestinos ? u"chbdbPagoImpDesDestinos"_s : u"chbdbPagoImpDes"_s);
    if (hay && dua->isEnabled() && impuestos->isEnabled()) {
        MemTable& destino = filaDestino();
        escribe(destino, u"B_PAGO_DUA_IMP"_s, marca(fila, u"B_PAGO_DUA_IMP_DEF"_s));
        escribe(destino, u"B_PAGO_IMP_DES"_s, marca(fila, u"B_PAGO_IMP_DES_DEF"_s));
    }
}

void CamposEnvio::bebdCodCliExit()
{
    auto* edit = control<widgets::ButtonEdit>(u"bebdCodCli"_s);
    if (edit->text() == contenido())
        return;
    const bool propia = agenciaPropia();
    MemTable& clientes = propia ? fcdmMantenimientos->tbClientes : fcdmConsultas->tbConsClientes;
    if (!propia)
        alineaClientes();
    ValidaCodigoTabla(clientes, &envios(), {core::Variant(edit->text())}, u"V_COD"_s, QString(), !propia, {u"V_COD"_s},
                      {u"V_COD_CLI"_s}, {control<QLineEdit>(u"edCodCli"_s)}, {u"V_NOM"_s});
    edit->setText(texto(envios(), u"V_COD_CLI"_s));
    if (edit->text() != contenido())
        cambioCliente(clientes, !propia, edit->text().isEmpty());
    ReglaFranjaHoraria();
}

void CamposEnvio::bebdCodCliPropertiesButtonClick()
{
    auto* edit = control<widgets::ButtonEdit>(u"bebdCodCli"_s);
    const bool propia = agenciaPropia();
    bool elegido = false;
    if (!propia) {
        alineaClientes();
        elegido = ejecutaLista(u"TfManConsClientes"_s, &envios(), {u"V_COD"_s}, {u"V_COD_CLI"_s}, {u"V_NOM"_s},
                               {control<QLineEdit>(u"edCodCli"_s)}, u"V_NOM"_s, QString(), true);
    } else {
        elegido = ejecutaLista(u"TfManClientes"_s, &envios(), {u"V_COD"_s}, {u"V_COD_CLI"_s}, {u"V_NOM"_s},
                               {control<QLineEdit>(u"edCodCli"_s)}, u"V_NOM"_s, QString(), false, u"bbtnCliente"_s,
                               u"Clientes"_s);
    }
    if (elegido) {
        edit->setText(texto(envios(), u"V_COD_CLI"_s));
        if (edit->text() != contenido()) {
            const MemTable& clientes = propia ? fcdmMantenimientos->tbClientes : fcdmConsultas->tbConsClientes;
            cambioCliente(clientes, !propia, false);
        }
        setContenido(edit->text());
    } else {
        m_franjaCliente = false;
        m_horarioCliente = false;
    }
    ReglaFranjaHoraria();
}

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
    m_form.CargaAvisosCliente(&departamentos, false);
}

void CamposEnvio::bebdCodCliDepExit()
{
    auto* edit = control<widgets::ButtonEdit>(u"bebdCodCliDep"_s);
    if (edit->text() == contenido())
        return;
    const QString cliente = control<widgets::ButtonEdit>(u"bebdCodCli"_s)->text();
    const bool propia = agenciaPropia();
    const bool insercion = m_form.ModoDatos() == TfEnvios::TModoDatos::modInsercion;
    MemTable& departamentos = propia ? fcdmMantenimientos->tbCliDep : fcdmConsultas->tbConsCliDep;
    MemTable& clientes = propia ? fcdmMantenimientos->tbClientes : fcdmConsultas->tbConsClientes;
    if (propia) {
        ValidaCodigoTabla(departamentos, &envios(), {core::Variant(edit->text())}, u"V_COD"_s, filtroCliente(cliente), false,
                          {u"V_COD"_s}, {u"V_COD_CLI_DEP"_s}, {control<QLineEdit>(u"edCodCliDep"_s)}, {u"V_NOM"_s});
    } else {
        alineaClientes();
        alineaDepartamentos();
        ValidaCodigoTabla(departamentos, &envios(), {core::Variant(edit->text())}, u"V_COD"_s, QString(), true, {u"V_COD"_s},
                          {u"V_COD_CLI_DEP"_s}, {control<QLineEdit>(u"edCodCliDep"_s)}, {u"V_NOM"_s});
    }
    edit->setText(texto(envios(), u"V_COD_CLI_DEP"_s));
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
    if (!clientes.isActive() || !clientes.locate(u"V_COD"_s, core::Variant(cliente)))
        return;
    const bool limpia = cliente.isEmpty();
    if (destino)
        CargaDestinoCliente(&clientes, limpia);
    else
        CargaOrigenCliente(&clientes, limpia);
    m_form.CargaAvisosCliente(&clientes, limpia);
}

void CamposEnvio::bebdCodCliDepPropertiesButtonClick()
{
    auto* edit = control<widgets::ButtonEdit>(u"bebdCodCliDep"_s);
    const QString cliente = control<widgets::ButtonEdit>(u"bebdCodCli"_s)->text();
    const bool propia = agenciaPropia();
    bool elegido = false;
    if (propia) {
        elegido = ejecutaLista(u"TfManCliDep"_s, &envios(), {u"V_COD"_s}, {u"V_COD_CLI_DEP"_s}, {u"V_NOM"_s},
                               {control<QLineEdit>(u"edCodCliDep"_s)}, u"V_NOM"_s, filtroCliente(cliente), false);
    } else {
        alineaDepartamentos();
        elegido = ejecutaLista(u"TfManConsCliDep"_s, &envios(), {u"V_COD"_s}, {u"V_COD_CLI_DEP"_s}, {u"V_NOM"_s},
                               {control<QLineEdit>(u"edCodCliDep"_s)}, u"V_NOM"_s, QString(), true);
    }
    if (!elegido)
        return;
    edit->setText(texto(envios(), u"V_COD_CLI_DEP"_s));
    if (edit->text() != contenido()) {
        const MemTable& departamentos = propia ? fcdmMantenimientos->tbCliDep : fcdmConsultas->tbConsCliDep;
        cargaDepartamento(departamentos, !propia && m_form.ModoDatos() == TfEnvios::TModoDatos::modInsercion);
    }
    setContenido(edit->text());
}

// --- the time window ---

void CamposEnvio::LimpiaFranjas()
{
    m_franjaCliente = m_horarioCliente = m_franjaServicio = m_horarioServicio = false;
}

void CamposEnvio::ReglaFranjaHoraria()
{
    const QString s = modoDestinos() ? u"Destinos"_s : QString();
    const bool habilita = !control<QCheckBox>(u"chbHorario"_s + s)->isChecked() && m_franjaServicio
                          && (m_franjaCliente || SesionActiva.TipoLogin == LoginKind::Branch);
    control<QLabel>(u"lbFranjaHoraria"_s + s)->setEnabled(habilita);
    control<QWidget>(u"icbdbFranjaHoraria"_s + s)->setEnabled(habilita);
    if (!habilita)
        escribe(filaDestino(), u"V_FRANJA_HORARIA"_s, u" "_s);
}

void CamposEnvio::ConfiguraFranjaHoraria()
{
    const QString s = modoDestinos() ? u"Destinos"_s : QString();
    LimpiaFranjas();
    control<QLabel>(u"lbFranjaHoraria"_s + s)->setEnabled(false);
    control<QWidget>(u"icbdbFranjaHoraria"_s + s)->setEnabled(false);

    MemTable& e = envios();
    if (const QString agencia = texto(e, u"V_COD_AGE_CARGO"_s); !agencia.isEmpty()) {
        MemTable* clientes = &fcdmMantenimientos->tbClientes;
        if (agencia != SesionActiva.CodAgencia) {
            clientes = &fcdmConsultas->tbConsClientes;
            const std::optional<core::Variant> actual = clientes->param(u"V_COD_AGE"_s);
            if (!actual || actual->toString() != agencia) {
                clientes->close();
                clientes->setParam(u"V_COD_AGE"_s, agencia);
            }
            if (!clientes->isActive())
                clientes->open();
        }
        if (clientes->isActive() && clientes->locate(u"V_COD"_s, core::Variant(texto(e, u"V_COD_CLI"_s)))) {
            m_franjaCliente = marca(*clientes, u"B_FRANJA_HORARIA"_s);
            m_horarioCliente = marca(*clientes, u"B_HORARIO"_s);
        }
    }
    MemTable& fila = filaDestino();
    MemTable& tipos = fcdmConsultas->tbConsTipoServ;
    if (const QString tipo = texto(fila, u"V_COD_TIPO_SERV"_s);
        !tipo.isEmpty() && tipos.isActive() && tipos.locate(u"V_COD"_s, core::Variant(tipo))) {
        m_franjaServicio = marca(tipos, u"B_FRANJA_HORARIA"_s);
        m_horarioServicio = marca(tipos, u"B_HORARIO"_s);
    }
    ReglaFranjaHoraria();

    auto* horario = control<QCheckBox>(u"chbHorario"_s + s);
    if (!fila.isActive() || fila.isEmpty()) {
        horario->setChecked(false);
        return;
    }
    if (editable(fila)) {
        if (!control<QWidget>(u"icbdbFranjaHoraria"_s + s)->isEnabled())
            fila.setValue(u"V_FRANJA_HORARIA"_s, u" "_s);
        if (!control<QWidget>(u"tedbHoraEnvIni"_s + s)->isEnabled()) {
            fila.setValue(u"SD_HORA_ENV_INI"_s, core::Variant::null());
            fila.setValue(u"SD_HORA_ENV_FIN"_s, core::Variant::null());
        }
    }
    horario->setChecked(!fila.value(u"SD_HORA_ENV_INI"_s).isEmpty() && !fila.value(u"SD_HORA_ENV_FIN"_s).isEmpty());
}

// --- service type and route exit ---

QString CamposEnvio::filtroTiposServicio() const
{
    QString filtro = u"B_ACTIVO = True"_s;
    if (const QString cliente = m_form.FiltroTiposServicio(); !cliente.isEmpty())
        filtro += u" and "_s + cliente;
    return filtro;
}

void CamposEnvio::efectosTipoServicio()
{
    const bool enDestinos = modoDestinos();
    const QString s = enDestinos ? u"Destinos"_s : QString();
    MemTable& fila = filaDestino();
    const MemTable& tipo = fcdmConsultas->tbConsTipoServ;
    const bool hayDestinos = enDestinos && destinos().isActive() && !destinos().isEmpty();

    if (const QString salida = texto(tipo, u"V_COD_SAL_RUTA"_s); !salida.isEmpty()) {
        escribe(fila, u"V_COD_SAL_RUTA"_s, salida);
        ValidaCodigoTabla(fcdmConsultas->tbConsSalRuta, &fila, {core::Variant(texto(fila, u"V_COD_SAL_RUTA"_s))}, u"V_COD"_s, QString(),
                          true, {u"V_COD"_s}, {u"V_COD_SAL_RUTA"_s}, {control<QLineEdit>(u"edCodSalRuta"_s + s)}, {u"V_DES"_s});
    }
    const bool internacional = marca(tipo, u"B_INTERNACIONAL"_s);
    for (const QString& n : {u"lbPais"_s, u"bebdCodPais"_s, u"edCodPais"_s})
        control<QWidget>(n + s)->setEnabled(internacional);
    if (internacional) {
        escribe(fila, enDestinos ? u"V_COD_PRO"_s : u"V_COD_PRO_DES"_s, QString());
        control<QLineEdit>(u"edKmsCanDes"_s)->setText(u"0"_s);
        m_form.HabilitaPagosAduana();
        m_form.Documentos().ConfiguraTabDocumentos();
        if (!m_form.Documentos().TabDocumentosVisible())
            BorraDocumentosDestino(hayDestinos ? fila.value(u"I_ID"_s).toInt() : 0);
    } else if (!enDestinos || hayDestinos) {
        escribe(fila, u"V_COD_PAIS"_s, QString());
        control<QLineEdit>(u"edCodPais"_s + s)->clear();
    }
    if (marca(tipo, u"B_RETORNO"_s)) {
        control<QCheckBox>(u"chbdbRetorno"_s + s)->setEnabled(false);
        if (!enDestinos || hayDestinos)
            escribe(fila, u"B_RETORNO"_s, true);
    }
    m_franjaServicio = marca(tipo, u"B_FRANJA_HORARIA"_s);
    m_horarioServicio = marca(tipo, u"B_HORARIO"_s);
}

void CamposEnvio::sinTipoServicio()
{
    const QString s = modoDestinos() ? u"Destinos"_s : QString();
    for (const QString& n : {u"lbPais"_s, u"bebdCodPais"_s, u"edCodPais"_s})
        control<QWidget>(n + s)->setEnabled(false);
    m_franjaServicio = false;
    m_horarioServicio = false;
}

void CamposEnvio::bebdCodTipoServExit()
{
    const QString s = modoDestinos() ? u"Destinos"_s : QString();
    auto* edit = control<widgets::ButtonEdit>(u"bebdCodTipoServ"_s + s);
    if (edit->text() == contenido())
        return;
    MemTable& tipos = fcdmConsultas->tbConsTipoServ;
    MemTable& fila = filaDestino();
    ValidaCodigoTabla(tipos, &fila, {core::Variant(edit->text())}, u"V_COD"_s, filtroTiposServicio(), false, {u"V_COD"_s},
                      {u"V_COD_TIPO_SERV"_s}, {control<QLineEdit>(u"edCodTipoServ"_s + s)}, {u"V_DES"_s});
    edit->setText(texto(fila, u"V_COD_TIPO_SERV"_s));
    control<QCheckBox>(u"chbdbRetorno"_s + s)->setEnabled(true);
    if (!edit->text().isEmpty())
        efectosTipoServicio();
    else
        sinTipoServicio();
    ReglaFranjaHoraria();
    tipos.setFiltered(false);
    tipos.setFilter(QString());
}

void CamposEnvio::bebdCodTipoServPropertiesButtonClick()
{
    const QString s = modoDestinos() ? u"Destinos"_s : QString();
    auto* edit = control<widgets::ButtonEdit>(u"bebdCodTipoServ"_s + s);
    MemTable& tipos = fcdmConsultas->tbConsTipoServ;
    MemTable& fila = filaDestino();
    if (ejecutaLista(u"TfManConsTipoServ"_s, &fila, {u"V_COD"_s}, {u"V_COD_TIPO_SERV"_s}, {u"V_DES"_s},
                     {control<QLineEdit>(u"edCodTipoServ"_s + s)}, u"V_DES"_s, filtroTiposServicio(), false)) {
        edit->setText(texto(fila, u"V_COD_TIPO_SERV"_s));
        if (edit->text() != contenido()) {
            control<QCheckBox>(u"chbdbRetorno"_s + s)->setEnabled(true);
            if (!edit->text().isEmpty())
                efectosTipoServicio();
            else
                sinTipoServicio();
        }
        ReglaFranjaHoraria();
        setContenido(edit->text());
    }
    tipos.setFiltered(false);
    tipos.setFilter(QString());
}

void CamposEnvio::bebdCodSalRutaExit()
{
    const QString s = modoDestinos() ? u"Destinos"_s : QString();
    auto* edit = control<widgets::ButtonEdit>(u"bebdCodSalRuta"_s + s);
    if (edit->text() == contenido())
        return;
    MemTable& fila = filaDestino();
    ValidaCodigoTabla(fcdmConsultas->tbConsSalRuta, &fila, {core::Variant(edit->text())}, u"V_COD"_s, QString(), true,
                      {u"V_COD"_s}, {u"V_COD_SAL_RUTA"_s}, {control<QLineEdit>(u"edCodSalRuta"_s + s)}, {u"V_DES"_s});
}

void CamposEnvio::bebdCodSalRutaPropertiesButtonClick()
{
    const QString s = modoDestinos() ? u"Destinos"_s : QString();
    MemTable& fila = filaDestino();
    if (ejecutaLista(u"TfManConsSalRuta"_s, &fila, {u"V_COD"_s}, {u"V_COD_SAL_RUTA"_s}, {u"V_DES"_s},
                     {control<QLineEdit>(u"edCodSalRuta"_s + s)}, u"V_DES"_s, QString(), true))
        setContenido(control<widgets::ButtonEdit>(u"bebdCodSalRuta"_s + s)->text());
}

// --- branches ---

void CamposEnvio::bebdCodAgeOriExit()
{
    auto* edit = control<widgets::ButtonEdit>(u"bebdCodAgeOri"_s);
    const QString codigo = codigoAgencia(edit->text());
    escribe(envios(), u"V_COD_AGE_ORI"_s, codigo);
    edit->setText(codigo);
    if (edit->text() != contenido())
        ValidaCodigoTabla(fcdmConsultas->tbConsAgencias, &envios(), {core::Variant(codigo)}, u"V_COD"_s, filtroActivas, true,
                          {u"V_COD"_s}, {u"V_COD_AGE_ORI"_s}, {control<QLineEdit>(u"edCodAgeOri"_s)}, {u"V_NOM"_s});
    HintAgenciaOrigen(texto(envios(), u"V_COD_AGE_ORI"_s));
}

void CamposEnvio::bebdCodAgeOriPropertiesButtonClick()
{
    auto* edit = control<widgets::ButtonEdit>(u"bebdCodAgeOri"_s);
    if (ejecutaLista(u"TfManConsAgencias"_s, &envios(), {u"V_COD"_s}, {u"V_COD_AGE_ORI"_s}, {u"V_NOM"_s},
                     {control<QLineEdit>(u"edCodAgeOri"_s)}, u"V_NOM"_s, filtroActivas, true))
        setContenido(edit->text());
    HintAgenciaOrigen(edit->text());
}

void CamposEnvio::cambioAgenciaDestino(bool enDestinos)
{
    MemTable& fila = enDestinos ? destinos() : envios();
    escribe(fila, enDestinos ? u"V_COD_PRO"_s : u"V_COD_PRO_DES"_s, QString());
    m_form.HabilitaPagosAduana();
    m_form.Documentos().ConfiguraTabDocumentos();
    if (!m_form.Documentos().TabDocumentosVisible())
        BorraDocumentosDestino(enDestinos && fila.isActive() && !fila.isEmpty() ? fila.value(u"I_ID"_s).toInt() : 0);
}

void CamposEnvio::salidaAgenciaDestino(bool enDestinos, const QString& filtro)
{
    const QString s = enDestinos ? u"Destinos"_s : QString();
    const QString campo = enDestinos ? u"V_COD_AGE"_s : u"V_COD_AGE_DES"_s;
    MemTable& fila = enDestinos ? destinos() : envios();
    auto* edit = control<widgets::ButtonEdit>(u"bebdCodAgeDes"_s + s);
    const QString codigo = codigoAgencia(edit->text());
    escribe(fila, campo, codigo);
    edit->setText(codigo);
    if (edit->text() != contenido()) {
        ValidaCodigoTabla(fcdmConsultas->tbConsAgencias, &fila, {core::Variant(codigo)}, u"V_COD"_s, filtro, true, {u"V_COD"_s},
                          {campo}, {control<QLineEdit>(u"edCodAgeDes"_s + s)}, {u"V_NOM"_s});
        edit->setText(texto(fila, campo));
        if (edit->text() != contenido())
            cambioAgenciaDestino(enDestinos);
    }
    HintAgenciaDestino(edit->text());
}

void CamposEnvio::listaAgenciaDestino(bool enDestinos)
{
    const QString s = enDestinos ? u"Destinos"_s : QString();
    const QString campo = enDestinos ? u"V_COD_AGE"_s : u"V_COD_AGE_DES"_s;
    MemTable& fila = enDestinos ? destinos() : envios();
    auto* edit = control<widgets::ButtonEdit>(u"bebdCodAgeDes"_s + s);
    if (ejecutaLista(u"TfManConsAgencias"_s, &fila, {u"V_COD"_s}, {campo}, {u"V_NOM"_s}, {control<QLineEdit>(u"edCodAgeDes"_s + s)},
                     u"V_NOM"_s, filtroActivasTexto, true)) {
        edit->setText(texto(fila, campo));
        if (edit->text() != contenido()) {
            cambioAgenciaDestino(enDestinos);
            setContenido(edit->text());
        }
    }
    HintAgenciaDestino(edit->text());
}

void CamposEnvio::bebdCodAgeDesExit()
{
    salidaAgenciaDestino(false, filtroActivas);
}

void CamposEnvio::bebdCodAgeDesPropertiesButtonClick()
{
    listaAgenciaDestino(false);
}

void CamposEnvio::bebdCodAgeDesDestinosExit()
{
    salidaAgenciaDestino(true, filtroActivasTexto);
}

void CamposEnvio::bebdCodAgeDesDestinosPropertiesButtonClick()
{
    listaAgenciaDestino(true);
}

// --- country ---

void CamposEnvio::agenciaPais(bool enDestinos)
{
    MemTable& fila = enDestinos ? destinos() : envios();
    const QString campo = enDestinos ? u"V_COD_AGE"_s : u"V_COD_AGE_DES"_s;
    const QString antes = texto(fila, campo);
    const QString distribuye = texto(fcdmConsultas->tbConsPaises, u"V_COD_AGE_DIST"_s);
    escribe(fila, campo, distribuye);
    if (distribuye != antes)
        ValidaCodigoTabla(fcdmConsultas->tbConsAgencias, &fila, {core::Variant(distribuye)}, u"V_COD"_s, QString(), true,
                          {u"V_COD"_s}, {campo}, {control<QLineEdit>(enDestinos ? u"edCodAgeDesDestinos"_s : u"edCodAgeDes"_s)},
                          {u"V_NOM"_s});
}

void CamposEnvio::salidaPais(bool enDestinos)
{
    const QString s = enDestinos ? u"Destinos"_s : QString();
    auto* edit = control<widgets::ButtonEdit>(u"bebdCodPais"_s + s);
    if (edit->text() == contenido())
        return;
    MemTable& fila = enDestinos ? destinos() : envios();
    const bool encontrado =
        ValidaCodigoTabla(fcdmConsultas->tbConsPaises, &fila, {core::Variant(edit->text())}, u"V_COD"_s, QString(), false,
                          {u"V_COD"_s}, {u"V_COD_PAIS"_s}, {control<QLineEdit>(u"edCodPais"_s + s)}, {u"V_NOM"_s});
    edit->setText(texto(fila, u"V_COD_PAIS"_s));
    // An emptied country has no distributing branch: the destination branch stays.
    if (edit->text() == contenido() || !encontrado)
        return;
    agenciaPais(enDestinos);
}

void CamposEnvio::listaPais(bool enDestinos)
{
    const QString s = enDestinos ? u"Destinos"_s : QString();
    auto* edit = control<widgets::ButtonEdit>(u"bebdCodPais"_s + s);
    MemTable& fila = enDestinos ? destinos() : envios();
    if (!ejecutaLista(u"TfManConsPaises"_s, &fila, {u"V_COD"_s}, {u"V_COD_PAIS"_s}, {u"V_NOM"_s},
                      {control<QLineEdit>(u"edCodPais"_s + s)}, u"V_NOM"_s, QString(), false))
        return;
    edit->setText(texto(fila, u"V_COD_PAIS"_s));
    if (edit->text() != contenido())
        agenciaPais(enDestinos);
    setContenido(edit->text());
}

void CamposEnvio::bebdCodPaisExit()
{
    salidaPais(false);
}

void CamposEnvio::bebdCodPaisPropertiesButtonClick()
{
    listaPais(false);
}

void CamposEnvio::bebdCodPaisDestinosExit()
{
    salidaPais(true);
}

void CamposEnvio::bebdCodPaisDestinosPropertiesButtonClick()
{
    listaPais(true);
}

// --- field rules ---

void CamposEnvio::medbAlbaranExit()
{
    auto* edit = control<widgets::TextEdit>(u"medbAlbaran"_s);
    escribe(envios(), u"V_ALBARAN"_s, RellenaIzquierda(edit->text(), u"0"_s, 10));
}

bool CamposEnvio::medbAlbaranKeyDown(const QKeyEvent& key)
{
    auto* edit = control<widgets::TextEdit>(u"medbAlbaran"_s);
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Down
                                   || key.key() == Qt::Key_Up)) {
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
    if (texto.size() <= 10) {
        escribe(e, u"V_ALBARAN"_s, texto);
    } else if (texto.size() == 22) {
        for (const auto& [nombre, campo, desde, cuantos] :
             {std::tuple{u"bebdCodAgeCargo"_s, u"V_COD_AGE_CARGO"_s, 0, 6}, {u"bebdCodAgeOri"_s, u"V_COD_AGE_ORI"_s, 6, 6},
              {u"medbAlbaran"_s, u"V_ALBARAN"_s, 12, 10}}) {
            auto* c = control<QWidget>(nombre);
            if (c->isEnabled() && c->isVisibleTo(&m_form) && c->focusPolicy() != Qt::NoFocus)
                c->setFocus();
            escribe(e, campo, texto.mid(desde, cuantos));
        }
        edit->setText(texto.mid(12, 10));
        edit->setCursorPosition(int(edit->text().size()));
    }
    return true;
}

void CamposEnvio::sumaBultos(MemTable& fila)
{
    if (!editable(fila))
        return;
    const auto entero = [&](const QString& c) { return fila.value(c).isEmpty() ? 0 : fila.value(c).toInt(); };
    fila.setValue(u"I_BUL"_s, entero(u"I_DOC"_s) + entero(u"I_PAQ"_s));
}

void CamposEnvio::cdbeDocExit(widgets::TextEdit* editado)
{
    if (editado->text().trimmed().isEmpty())
        escribe(envios(), editado->objectName() == u"cdbePaq" ? u"I_PAQ"_s : u"I_DOC"_s, 0);
    sumaBultos(envios());
}

void CamposEnvio::cdbeDocDestinosExit(widgets::TextEdit* editado)
{
    if (editado->text().trimmed().isEmpty())
        escribe(destinos(), editado->objectName() == u"cdbePaqDestinos" ? u"I_PAQ"_s : u"I_DOC"_s, 0);
    sumaBultos(destinos());
}

void CamposEnvio::sumaPorteDebido(MemTable& fila)
{
    if (!editable(fila))
        return;
    const auto real = [&](const QString& c) { return fila.value(c).isEmpty() ? 0.0 : fila.value(c).toDouble(); };
    fila.setValue(u"F_PORTE_DEB"_s, Redondea(SesionActiva.DecimalesMoneda, real(u"F_BASE_IMP"_s) + real(u"F_IMPUESTO"_s)));
}

void CamposEnvio::cedbImpuestoExit()
{
    sumaPorteDebido(envios());
}

void CamposEnvio::cedbImpuestoDestinosExit()
{
    sumaPorteDebido(destinos());
}

void CamposEnvio::cedbAnticipoPropertiesChange(widgets::CurrencyEdit* editor)
{
    const core::Variant valor = editor->value();
    // An amount that rounds to no cents is no amount.
    const double centimo = 0.5 * std::pow(10.0, -editor->decimals());
    pintaAtencion(editor, QPalette::Text, !valor.isEmpty() && std::abs(Redondea(editor->decimals(), valor.toDouble())) >= centimo);
}

void CamposEnvio::PintaMarcaAtencion(QCheckBox* marca)
{
    pintaAtencion(marca, QPalette::WindowText, marca->isChecked());
}

void CamposEnvio::chbHorarioClick()
{
    ReglaFranjaHoraria();
    const QString s = modoDestinos() ? u"Destinos"_s : QString();
    MemTable& fila = filaDestino();
    if (!editable(fila) || fila.isEmpty())
        return;
    if (!control<QWidget>(u"tedbHoraEnvIni"_s + s)->isEnabled()) {
        fila.setValue(u"SD_HORA_ENV_INI"_s, core::Variant::null());
        fila.setValue(u"SD_HORA_ENV_FIN"_s, core::Variant::null());
    }
}

void CamposEnvio::MuestraAutorizacionCargoCliente(bool mostrar)
{
    auto* etiqueta = control<QLabel>(u"lbCliAutEnvASuCar"_s);
    const TModoApertura modo = m_form.ModoApertura();
    const bool desdeRecogida = modo == TModoApertura::moaRec || modo == TModoApertura::moaInfRec || modo == TModoApertura::moaRecDestinos
                               || modo == TModoApertura::moaInfRecDestinos || modo == TModoApertura::moaContRepRec
                               || modo == TModoApertura::moaContRepRecDest;
    etiqueta->setVisible(mostrar && m_form.ModoDatos() == TfEnvios::TModoDatos::modInsercion && SesionActiva.TipoUsuario != u"3"
                         && control<QLineEdit>(u"cdbeAsociadoRet"_s)->text().isEmpty() && !desdeRecogida);
    if (!mostrar)
        return;
    MemTable& clientes = fcdmConsultas->tbConsClientes;
    alineaClientes();
    if (!clientes.locate(u"V_COD"_s, core::Variant(texto(envios(), u"V_COD_CLI"_s))))
        return;
    const bool autoriza = marca(clientes, u"B_AUT_ENV_REC_A_SU_CARGO"_s);
    etiqueta->setText(autoriza ? u"El cliente autoriza envíos a su cargo"_s : u"El cliente no autoriza envíos a su cargo"_s);
    etiqueta->setStyleSheet(autoriza ? u"color: #008000;"_s : u"color: #c00000;"_s);
}

// --- the customer's address ---

void CamposEnvio::CargaOrigenCliente(const MemTable* tabla, bool limpia)
{
    MemTable& e = envios();
    const QStringList campos = conSufijo(u"_ORI"_s);
    for (qsizetype i = 0; i < campos.size(); ++i) {
        core::Variant valor{QString()};
        if (!limpia && tabla && tabla->isActive() && !tabla->isEmpty() && tabla->hasField(camposDireccion[i]))
            valor = tabla->value(camposDireccion[i]);
        escribe(e, campos[i], valor);
    }
}

void CamposEnvio::CargaDestinoCliente(const MemTable* tabla, bool limpia)
{
    const bool enDestinos = modoDestinos();
    MemTable& fila = filaDestino();
    const QStringList campos = enDestinos ? camposDireccion : conSufijo(u"_DES"_s);
    for (qsizetype i = 0; i < campos.size(); ++i) {
        core::Variant valor{QString()};
        if (!limpia && tabla && tabla->isActive() && !tabla->isEmpty() && tabla->hasField(camposDireccion[i]))
            valor = tabla->value(camposDireccion[i]);
        escribe(fila, campos[i], valor);
    }
    const QString campoAgencia = enDestinos ? u"V_COD_AGE"_s : u"V_COD_AGE_DES"_s;
    auto* nombreAgencia = control<QLineEdit>(enDestinos ? u"edCodAgeDesDestinos"_s : u"edCodAgeDes"_s);
    if (limpia) {
        escribe(fila, campoAgencia, QString());
        nombreAgencia->clear();
    } else {
        escribe(fila, campoAgencia, texto(envios(), u"V_COD_AGE_CARGO"_s));
        nombreAgencia->setText(control<QLineEdit>(u"edCodAgeCargo"_s)->text());
    }
}

bool CamposEnvio::ConfirmaSobrescribirDireccion(const QString& pregunta, bool destino)
{
    const bool enDestinos = destino && modoDestinos();
    const MemTable& fila = !destino ? envios() : filaDestino();
    const QStringList campos = !destino ? conSufijo(u"_ORI"_s) : enDestinos ? camposDireccion : conSufijo(u"_DES"_s);
    bool vacio = true;
    for (const QString& c : campos)
        if (!texto(fila, c).trimmed().isEmpty())
            vacio = false;
    if (vacio)
        return true;
    if (pregunta.isEmpty())
        return false;
    return MuestraMensaje(rsgConfirmacion, pregunta, MB_ICONQUESTION, MB_YESNO) == IDYES;
}

// --- hints and documents ---

void CamposEnvio::HintAgenciaCargo(const QString& codigo)
{
    m_hintAgeCargo = PistasPanel::PistaAgencia(fcdmConsultas->tbConsAgencias, codigo, m_form.CampoAgenciaCargo().controles());
}

void CamposEnvio::HintAgenciaOrigen(const QString& codigo)
{
    m_hintAgeOri = PistasPanel::PistaAgencia(fcdmConsultas->tbConsAgencias, codigo, m_form.CampoAgenciaOrigen().controles());
}

void CamposEnvio::HintAgenciaDestino(const QString& codigo)
{
    m_hintAgeDes = PistasPanel::PistaAgencia(fcdmConsultas->tbConsAgencias, codigo, m_form.CampoAgenciaDestino().controles());
}

void CamposEnvio::BorraDocumentosDestino(int destino)
{
    MemTable& documentos = fcdmMantenimientos->tbEnvDoc;
    if (!documentos.isActive()) {
        m_form.Documentos().OlvidaDocumentosBorrados(destino);
        return;
    }
    const bool filtrado = documentos.isFiltered();
    const QString filtro = documentos.filter();
    documentos.setFiltered(false);
    for (int i = documentos.recordCount() - 1; i >= 0; --i) {
        const int id = documentos.valueAt(i, documentos.fieldIndex(u"I_ID"_s)).toInt();
        const int enDestino = documentos.valueAt(i, documentos.fieldIndex(u"I_ID_ENV_DES"_s)).toInt();
        if (id < 0 && enDestino == destino) {
            documentos.setRecNo(i + 1);
            documentos.deleteRecord();
        }
    }
    documentos.setFilter(filtro);
    documentos.setFiltered(filtrado);
    m_form.Documentos().OlvidaDocumentosBorrados(destino);
}
