#include "distribution/closing/TfComIncRepDiaSig.h"

#include "data/AppComCanales.h"
#include "data/QueryFragment.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "base/appSonidos.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/CampoLectura.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "service/IMantenimientosService.h"
#include "shipments/routines/CodigosEnvio.h"
#include "shipments/routines/ErroresEnvio.h"
#include "shipments/routines/TfEnvError.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

TfComIncRepDiaSig::TfComIncRepDiaSig(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fComIncRepDiaSig"_s);
    setWindowTitle(u"Comunicar reparto al día siguiente"_s);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* rejilla = new QGridLayout;
    m_punto = new CampoCodigo(
        *this, *contenido, u"beCodPuntoLect"_s, u"edCodPuntoLect"_s, u"Buscar pto. de lectura"_s,
        []() -> MemTable& { return fcdmConsultas->tbConsPuntoLect; }, u"TfManConsPuntoLect"_s, &TfComIncRepDiaSig::FiltroPuntosLectura);
    beCodPuntoLect = m_punto->codigo();
    edCodPuntoLect = m_punto->descripcion();
    rejilla->addWidget(new QLabel(u"Punto de lectura"_s, contenido), 0, 0);
    rejilla->addLayout(m_punto->fila(), 0, 1);
    meEnvio = new QLineEdit(contenido);
    meEnvio->setObjectName(u"meEnvio"_s);
    rejilla->addWidget(new QLabel(u"Envío"_s, contenido), 1, 0);
    rejilla->addWidget(meEnvio, 1, 1);
    columna->addLayout(rejilla);
    columna->addStretch(1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bCerrar = new QPushButton(u"Cerrar"_s, contenido);
    bCerrar->setObjectName(u"bCerrar"_s);
    botones->addWidget(bCerrar);
    columna->addLayout(botones);
    setContenido(contenido);

    auto* campo = new CampoLectura(*this, *meEnvio, u"[0-9A-Za-z]{0,28}"_s);
    // The incident shows its own box or error window; the edit is emptied after every Enter.
    campo->setLectura([this]() -> std::optional<int> {
        meEnvioEnter();
        return std::nullopt;
    });
    auto* comandos = new ComandosFormulario(this);
    comandos->registra(bCerrar, [this] { close(); });
}

QString TfComIncRepDiaSig::FiltroPuntosLectura()
{
    QString filtro = u"V_COD_AGE = "_s + querytext::quoted(SesionActiva.CodAgencia)
                     + u" and B_ACTIVO = True and (V_COD_CLI is null or V_COD_CLI = "_s + querytext::quoted(QString()) + u")"_s;
    if (SesionActiva.TipoUsuario != u"2" && SesionActiva.TipoUsuario != u"3")
        filtro += u" and B_SOLO_ADMIN = False"_s;
    return filtro;
}

void TfComIncRepDiaSig::FormShow()
{
    TfFormBase::FormShow();
    const bool escritura = DerechoPerfil() == u"LE";
    meEnvio->setEnabled(escritura);
    beCodPuntoLect->setEnabled(escritura);
}

void TfComIncRepDiaSig::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString fin = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    setAyudaTeclado(meEnvio, u"[Intro] Realizar asignación, "_s + fin);
    setAyudaTeclado(beCodPuntoLect, u"[F3] Buscar pto. de lectura, "_s + fin);
    setAyudaTeclado(bCerrar, u"[Esc] Cerrar"_s);
}

void TfComIncRepDiaSig::meEnvioEnter()
{
    TCodigoBulto bulto;
    const bool valido = DescomponeCodigoBulto(meEnvio->text(), bulto);
    meEnvio->clear();
    meEnvio->setFocus(Qt::OtherFocusReason);
    if (!valido) {
        MuestraMensaje(rsgError, u"El número de dígitos es incorrecto. Debe indicar 24 dígitos."_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    int codigo = 0;
    int codigoTraza = 0;
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    fClientDataModule->ServicioMantenimientos()->ComunicaIncRepDiaSig(bulto.AgeCargo, QString(), bulto.Albaran, bulto.Bulto,
                                                                      beCodPuntoLect->text(), codigo, codigoTraza);
    if (codigo == 0 && codigoTraza == 0)
        return;
    ReproduceSonidoError();
    if (codigo != 0)
        MuestraEnvError(TOperacionEnvError::ComunicaIncidencia, codigo, 0, NomMenu(), CaptionMenu());
    else
        MuestraEnvError(TOperacionEnvError::Traza, codigoTraza, 0, NomMenu(), CaptionMenu());
}
