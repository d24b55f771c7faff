#include "session/TfAccHistorico.h"

#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbvisual.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"
#include "service/IMantenimientosService.h"
#include "session/DialogButtons.h"
#include "session/DialogosStrs.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList campos{u"V_NOM_BD"_s, u"V_DES"_s, u"V_SERVER"_s, u"D_FEC_INI"_s, u"D_FEC_FIN"_s};

} // namespace

TfAccHistorico::TfAccHistorico(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fAccHistorico"_s);
    setWindowTitle(u"Acceso a histórico"_s);
    resize(520, 330);

    tbAccHistorico.setObjectName(u"tbAccHistorico"_s);
    tbAccHistorico.setFields(
        dataset::FieldDefParser::parse(u"V_NOM_BD t50 KR; V_DES t60 label \"Descripción\"; V_SERVER t50; D_FEC_INI dt label \"Fecha ini.\"; "
                                       "D_FEC_FIN dt label \"Fecha fin\""_s));
    tbAccHistorico.setFetchEnabled(false);
    tbAccHistorico.setLogChanges(false);

    auto* contenido = new QWidget(this);
    auto* column = new QVBoxLayout(contenido);
    pbxTitulo = addTitlePainter(*column, contenido, *this);
    grAccHistorico = addTableGrid(*column, contenido, u"grAccHistorico"_s, tbAccHistorico, [this] { accept(); });
    tvAccHistorico = grAccHistorico->activeTableView();
    tvAccHistorico->addColumn(u"tvAccHistoricoV_DES"_s, u"V_DES"_s, u"Descripción"_s);
    tvAccHistorico->addColumn(u"tvAccHistoricoD_FEC_INI"_s, u"D_FEC_INI"_s, u"Fecha ini."_s, 7);
    tvAccHistorico->addColumn(u"tvAccHistoricoD_FEC_FIN"_s, u"D_FEC_FIN"_s, u"Fecha fin"_s, 7);

    auto* botones = new QHBoxLayout;
    const QList<QPushButton*> b = addDialogButtons(*botones, contenido, {{u"bConectar"_s, u"Conectar"_s}, {u"bCancelar"_s, u"Cancelar"_s}});
    bConectar = b[0];
    bCancelar = b[1];
    column->addLayout(botones);
    setContenido(contenido);

    connect(bConectar, &QPushButton::clicked, this, &TfAccHistorico::accept);
    connect(bCancelar, &QPushButton::clicked, this, &TfAccHistorico::reject);
    fAccHistorico = this;
}

TfAccHistorico::~TfAccHistorico()
{
    if (fAccHistorico == this)
        fAccHistorico = nullptr;
}

void TfAccHistorico::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(grAccHistorico, rsTeclasRejillaHistorico.text());
    setAyudaTeclado(tvAccHistorico, rsTeclasRejillaHistorico.text());
    setAyudaTeclado(bConectar, rsTeclasConectarHistorico.text());
    setAyudaTeclado(bCancelar, rsTeclasCancelarHistorico.text());
}

void TfAccHistorico::FormShow()
{
    TfFormBase::FormShow();
    tbAccHistorico.close();
    tbAccHistorico.open();
    tbAccHistorico.append();
    tbAccHistorico.setValue(u"V_NOM_BD"_s, u"ACTUAL"_s);
    tbAccHistorico.setValue(u"V_DES"_s, rsBaseDatosActual.text());
    tbAccHistorico.setValue(u"V_SERVER"_s, u"ACTUAL"_s);
    tbAccHistorico.post();
    if (m_tablaSisLiq) {
        if (!m_tablaSisLiq->isActive())
            m_tablaSisLiq->open();
        for (int i = 0; i < m_tablaSisLiq->recordCount(); ++i) {
            tbAccHistorico.append();
            for (const QString& campo : campos)
                tbAccHistorico.setValue(campo, m_tablaSisLiq->valueAt(i, m_tablaSisLiq->fieldIndex(campo)));
            tbAccHistorico.post();
        }
    }
    tbAccHistorico.first();
}

void TfAccHistorico::Conectar()
{
    if (tbAccHistorico.isEmpty())
        return;
    const QString baseDatos = tbAccHistorico.value(u"V_NOM_BD"_s).toString();
    if (baseDatos == SesionActiva.BaseDatosActiva) {
        TfFormBase::accept();
        return;
    }
    if (MuestraMensaje(rsgConfirmacion, rsConectarBaseDatos.text(), MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    const QString servidor = tbAccHistorico.value(u"V_SERVER"_s).toString();
    const core::Variant fechaIni = tbAccHistorico.value(u"D_FEC_INI"_s);
    const core::DateTime inicio = fechaIni.isEmpty() ? core::DateTime() : fechaIni.toDateTime();
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    fClientDataModule->ServicioMantenimientos()->CambiaBDHistorico(baseDatos, servidor);
    SesionActiva.BaseDatosActiva = baseDatos;
    SesionActiva.ServidorBaseDatos = servidor;
    SesionActiva.UsaCodigoCorto = usesShortCodes(baseDatos, inicio);
    TfFormBase::accept();
}

void TfAccHistorico::accept()
{
    EjecutaComando([this] { Conectar(); });
}

bool AbreAccHistorico(dataset::MemTable& tablaSisLiq)
{
    if (fAccHistorico)
        return false;
    const QString antes = SesionActiva.BaseDatosActiva;
    const std::unique_ptr<TfAccHistorico> ventana(TfFormBase::Nuevo<TfAccHistorico>());
    ventana->setTablaSisLiq(&tablaSisLiq);
    ventana->exec();
    return SesionActiva.BaseDatosActiva != antes;
}
