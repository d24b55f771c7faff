#include "settlements/collections/maintenance/AuxiliarMostrado.h"

#include "base/appGlobales.h"
#include "data/TableOperations.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace liquidaciones {

MemTable& AuxiliarMostrado::TablaRegistro() const
{
    return Mantenimientos().tbEnvAux;
}

bool AuxiliarMostrado::Cargado() const
{
    return FilaGuardada(TablaRegistro());
}

bool AuxiliarMostrado::ConFila() const
{
    return TablaConFila(TablaRegistro());
}

MemTable& AuxiliarMostrado::Envio() const
{
    return Mantenimientos().tbConsEnvio;
}

bool AuxiliarMostrado::HayEnvio() const
{
    const MemTable& e = Envio();
    return e.isActive() && !e.isEmpty();
}

QString AuxiliarMostrado::ValorEnvio(const QString& campo) const
{
    return HayEnvio() ? Envio().value(campo).toString() : QString();
}

double AuxiliarMostrado::ImporteEnvio() const
{
    return HayEnvio() ? Envio().value(CampoImporteAux(m_tipo)).toDouble() : 0.0;
}

bool AuxiliarMostrado::PuedeModificar() const
{
    return PuedeModificarAux(SesionActiva.TipoUsuario, HayEnvio(), ValorEnvio(u"V_TIPO_ENV"_s), !Valor(u"D_FEC_VAL"_s).isEmpty(),
                             !Valor(u"D_FEC_PAGO"_s).isEmpty());
}

void AuxiliarMostrado::RecuerdaUsuarios()
{
    OlvidaUsuarios();
    m_validacionInicial = Valor(u"D_FEC_VAL"_s);
    for (FechaAux f : {FechaAux::Ingreso, FechaAux::Validacion, FechaAux::Pago})
        if (!Valor(CampoFechaAux(f)).isEmpty())
            m_usuarios[int(f)] = Valor(CampoUsuarioAux(f));
}

void AuxiliarMostrado::OlvidaUsuarios()
{
    for (QString& u : m_usuarios)
        u.clear();
    m_validacionInicial.clear();
}

QString AuxiliarMostrado::UsuarioRecordado(FechaAux fecha) const
{
    return m_usuarios[int(fecha)];
}

} // namespace liquidaciones
