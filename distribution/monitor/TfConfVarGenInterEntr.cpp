#include "distribution/monitor/TfConfVarGenInterEntr.h"

#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbvisual.h"
#include "framework/forms/PaginaFormulario.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridNavigator.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/TextEdit.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList kTiemposInterEntr{u"I_TIEMPO_EST_ENTR_ENVIO"_s, u"I_TIEMPO_SUMA_ENTR_COB_RET"_s, u"I_TIEMPO_SUMA_ENTR_GEST_DES"_s};

// A grid of bands (its key column and the seconds) with its navigator, under its title.
widgets::GridTableView* rejillaTramosInterEntr(QWidget* padre, QBoxLayout& columna, const QString& nombre, const QString& titulo,
                                               dataset::MemTable& tabla, const QString& clave, const QString& tituloClave)
{
    columna.addWidget(PaginaFormulario::CajaTitulo(padre, u"pbx"_s + nombre, titulo));
    auto* grid = new widgets::Grid(padre);
    grid->setObjectName(u"gr"_s + nombre);
    auto* vista = new widgets::GridTableView;
    vista->setObjectName(u"grd"_s + nombre);
    vista->setTable(&tabla);
    grid->addLevel(vista, u"grl"_s + nombre);
    vista->addColumn(u"grd"_s + nombre + clave, clave, tituloClave);
    vista->addColumn(u"grd"_s + nombre + u"I_SEG_SUMAR"_s, u"I_SEG_SUMAR"_s, u"Segundos a sumar"_s);
    ConfiguraRejilla(*vista, false, true, false, true);
    columna.addWidget(grid, 1);
    return vista;
}

// Every band of the defaults into the branch's table, posted, with the session's branch.
void copiaTramosInterEntr(dataset::MemTable& defecto, dataset::MemTable& agencia, const QString& clave)
{
    agencia.disableControls();
    const auto suelta = qScopeGuard([&agencia] { agencia.enableControls(); });
    for (defecto.first(); !defecto.eof(); defecto.next()) {
        agencia.append();
        agencia.setValue(clave, defecto.value(clave));
        agencia.setValue(u"I_SEG_SUMAR"_s, defecto.value(u"I_SEG_SUMAR"_s));
        agencia.setValue(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        agencia.post();
    }
}

bool hayCambiosInterEntr(const dataset::MemTable& t)
{
    return t.isActive() && (t.hasChanges() || (t.state() != dataset::MemTable::State::Browse && t.isModified()));
}

} // namespace

TfConfVarGenInterEntr::TfConfVarGenInterEntr(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fConfVarGenInterEntr"_s);
    setWindowTitle(u"Intervalo de entrega"_s);
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);

    m_fila = new widgets::DataSource(this);
    m_fila->setObjectName(u"dsVarGenPlanRutasInterEntr"_s);
    m_fila->setTable(&m.tbVarGenPlanRutasInterEntr);
    auto* tiempos = new QFormLayout;
    const std::pair<widgets::TextEdit**, std::pair<QString, QString>> edits[] = {
        {&edTiempoEstEntrEnvio, {u"edTiempoEstEntrEnvio"_s, u"Tiempo estimado de entrega por envío"_s}},
        {&edTiempoSumaEntrCobRet, {u"edTiempoSumaEntrCobRet"_s, u"Tiempo a sumar en las entregas con cobros o retornos"_s}},
        {&edTiempoSumaEntrGestDes, {u"edTiempoSumaEntrGestDes"_s, u"Tiempo a sumar en las entregas con gestión en destino"_s}},
    };
    for (qsizetype i = 0; i < 3; ++i) {
        auto* ed = new widgets::TextEdit(contenido);
        ed->setObjectName(edits[i].second.first);
        tiempos->addRow(edits[i].second.second, ed);
        m_fila->bind(ed, kTiemposInterEntr[i]);
        *edits[i].first = ed;
    }
    columna->addLayout(tiempos);

    auto* bandas = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    auto* derecha = new QVBoxLayout;
    grdTramosPesos = rejillaTramosInterEntr(contenido, *izquierda, u"TramosPesos"_s, u"Tramos de peso"_s,
                                            m.tbVarGenPlanRutasTiempoSumarEntrTramosPesos, u"F_HASTA_KG"_s, u"Hasta X kg"_s);
    grdTramosBultos = rejillaTramosInterEntr(contenido, *derecha, u"TramosBultos"_s, u"Tramos de bultos"_s,
                                             m.tbVarGenPlanRutasTiempoSumarEntrTramosBultos, u"I_HASTA_BUL"_s, u"Hasta X bultos"_s);
    bandas->addLayout(izquierda, 1);
    bandas->addLayout(derecha, 1);
    columna->addLayout(bandas, 1);

    auto* botones = new QHBoxLayout;
    bReestablecer = new QPushButton(u"Restablecer valores por defecto"_s, contenido);
    bReestablecer->setObjectName(u"bReestablecer"_s);
    botones->addWidget(bReestablecer);
    botones->addStretch(1);
    bAceptar = new QPushButton(u"Aceptar"_s, contenido);
    bAceptar->setObjectName(u"bAceptar"_s);
    bCancelar = new QPushButton(u"Cancelar"_s, contenido);
    bCancelar->setObjectName(u"bCancelar"_s);
    botones->addWidget(bAceptar);
    botones->addWidget(bCancelar);
    columna->addLayout(botones);
    connect(bReestablecer, &QPushButton::clicked, this, [this] { EjecutaComando([this] { bReestablecerClick(); }); });
    connect(bAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(bCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    connect(f12, &QShortcut::activated, bAceptar, &QPushButton::click);

    setContenido(contenido);
    resize(760, 480);
}

TfConfVarGenInterEntr::~TfConfVarGenInterEntr()
{
    grdTramosPesos->setTable(nullptr);
    grdTramosBultos->setTable(nullptr);
    m_fila->setTable(nullptr);
    if (fcdmMantenimientos)
        for (dataset::MemTable* t : {&fcdmMantenimientos->tbVarGenPlanRutasInterEntrAdmin,
                                     &fcdmMantenimientos->tbVarGenPlanRutasTiempoSumarEntrTramosPesosAdmin,
                                     &fcdmMantenimientos->tbVarGenPlanRutasTiempoSumarEntrTramosBultosAdmin})
            t->close();
}

QList<dataset::MemTable*> TfConfVarGenInterEntr::TablasAgencia() const
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    return {&m.tbVarGenPlanRutasTiempoSumarEntrTramosPesos, &m.tbVarGenPlanRutasTiempoSumarEntrTramosBultos, &m.tbVarGenPlanRutasInterEntr};
}

void TfConfVarGenInterEntr::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString ayuda = rsgTeclasEdBase.text();
    for (QObject* control : std::initializer_list<QObject*>{edTiempoEstEntrEnvio, edTiempoSumaEntrCobRet, edTiempoSumaEntrGestDes,
                                                            grdTramosPesos, grdTramosBultos})
        setAyudaTeclado(control, ayuda);
    for (const QString& grid : {u"grTramosPesos"_s, u"grTramosBultos"_s})
        setAyudaTeclado(findChild<widgets::Grid*>(grid), ayuda);
}

void TfConfVarGenInterEntr::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    const bool escribe = TienePerfil() && DerechoPerfil() == u"LE"_s;
    bAceptar->setEnabled(escribe);
    bReestablecer->setEnabled(escribe);
    for (widgets::TextEdit* ed : {edTiempoEstEntrEnvio, edTiempoSumaEntrCobRet, edTiempoSumaEntrGestDes})
        ed->setEnabled(escribe);
    for (widgets::GridTableView* vista : {grdTramosPesos, grdTramosBultos}) {
        auto opciones = vista->options();
        opciones.editing = opciones.appending = opciones.inserting = opciones.deleting = escribe;
        vista->setOptions(opciones);
        if (vista->navigator())
            vista->navigator()->setVisible(escribe);
    }
}

void TfConfVarGenInterEntr::FormShow()
{
    TfFormBase::FormShow();
    Trae();
}

void TfConfVarGenInterEntr::Trae()
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    dataset::MemTable& fila = m.tbVarGenPlanRutasInterEntr;
    dataset::MemTable& pesos = m.tbVarGenPlanRutasTiempoSumarEntrTramosPesos;
    dataset::MemTable& bultos = m.tbVarGenPlanRutasTiempoSumarEntrTramosBultos;
    dataset::MemTable& filaDefecto = m.tbVarGenPlanRutasInterEntrAdmin;
    dataset::MemTable& pesosDefecto = m.tbVarGenPlanRutasTiempoSumarEntrTramosPesosAdmin;
    dataset::MemTable& bultosDefecto = m.tbVarGenPlanRutasTiempoSumarEntrTramosBultosAdmin;
    const QList<dataset::MemTable*> agencia{&fila, &pesos, &bultos};
    const QList<dataset::MemTable*> defecto{&filaDefecto, &pesosDefecto, &bultosDefecto};
    QList<TMaestroDetalle> entradas;
    for (dataset::MemTable* t : agencia + defecto) {
        t->close();
        t->setParam(u"V_COD_AGE"_s, agencia.contains(t) ? SesionActiva.CodAgencia : u" "_s);
        entradas.append(TMaestroDetalle{t, nullptr, QString()});
    }
    fClientDataModule->TraeMaestroDetalle(entradas, ServiceKind::MantenimientosService);

    if (fila.isEmpty()) {
        fila.append();
        for (const QString& campo : kTiemposInterEntr)
            fila.setValue(campo, filaDefecto.value(campo));
    } else {
        fila.edit();
    }
    if (pesos.isEmpty())
        copiaTramosInterEntr(pesosDefecto, pesos, u"F_HASTA_KG"_s);
    if (bultos.isEmpty())
        copiaTramosInterEntr(bultosDefecto, bultos, u"I_HASTA_BUL"_s);
    pesos.first();
    bultos.first();
}

void TfConfVarGenInterEntr::bReestablecerClick()
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    dataset::MemTable& fila = m.tbVarGenPlanRutasInterEntr;
    if (fila.state() == dataset::MemTable::State::Browse) {
        if (fila.isEmpty())
            fila.append();
        else
            fila.edit();
    }
    for (const QString& campo : kTiemposInterEntr)
        fila.setValue(campo, m.tbVarGenPlanRutasInterEntrAdmin.value(campo));
    fila.setValue(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    const std::pair<dataset::MemTable*, std::pair<dataset::MemTable*, QString>> tramos[] = {
        {&m.tbVarGenPlanRutasTiempoSumarEntrTramosPesos, {&m.tbVarGenPlanRutasTiempoSumarEntrTramosPesosAdmin, u"F_HASTA_KG"_s}},
        {&m.tbVarGenPlanRutasTiempoSumarEntrTramosBultos, {&m.tbVarGenPlanRutasTiempoSumarEntrTramosBultosAdmin, u"I_HASTA_BUL"_s}},
    };
    for (const auto& [agencia, defecto] : tramos) {
        if (agencia->state() != dataset::MemTable::State::Browse)
            agencia->cancel();
        while (!agencia->isEmpty()) {
            agencia->first();
            agencia->deleteRecord();
        }
        copiaTramosInterEntr(*defecto.first, *agencia, defecto.second);
        agencia->first();
    }
}

bool TfConfVarGenInterEntr::Graba()
{
    const QStringList nombres{u"los tramos de peso"_s, u"los tramos de bultos"_s, u"los tiempos de entrega"_s};
    const QList<dataset::MemTable*> tablas = TablasAgencia();
    for (qsizetype i = 0; i < tablas.size(); ++i) {
        if (GrabaTablaConResultado(*tablas[i]) == ResultadoGrabacion::Grabada)
            continue;
        if (i == 0)
            return false;
        const QString guardados = nombres.mid(0, i).join(u" y "_s);
        const QString pendientes = nombres.mid(i).join(u" ni "_s);
        MuestraMensaje(rsgInformacion,
                       u"Se han guardado %1, pero no %2. Se muestran los valores guardados."_s.arg(guardados, pendientes),
                       MB_ICONINFORMATION, MB_OK);
        Trae();
        return false;
    }
    return true;
}

void TfConfVarGenInterEntr::done(int result)
{
    bool cierra = false;
    EjecutaComando([&] {
        if (result == QDialog::Accepted) {
            if (!bAceptar->isEnabled())
                return;
            bCancelar->setFocus(Qt::OtherFocusReason);
            cierra = Graba();
            return;
        }
        const QList<dataset::MemTable*> tablas = TablasAgencia();
        const bool cambios = std::any_of(tablas.begin(), tablas.end(), [](const dataset::MemTable* t) { return hayCambiosInterEntr(*t); });
        if (bAceptar->isEnabled() && bAceptar->isVisible() && cambios
            && MuestraMensaje(rsgConfirmacion, u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s, MB_ICONQUESTION, MB_YESNO)
                   != IDYES)
            return;
        for (dataset::MemTable* t : tablas)
            if (t->isActive())
                CancelaTabla(*t);
        cierra = true;
    });
    if (cierra)
        TfFormBase::done(result);
}
