#pragma once

#include "data/ConjuntoCambios.h"
#include "framework/forms/RegistroMostrado.h"
#include "platform/remoting/StringArray.h"
#include "service/RampasAgenciasStructArray.h"

#include <QtCore/QString>

#include <utility>

class IMantenimientosService;

// The ramp shown in TfEdRampas (the row of tbRampas): the distribution-branch ranges and routes
// added and removed since the record was prepared, which its save sends with the ramp in one call.
class RampaMostrada : public RegistroMostrado {
    Q_OBJECT

public:
    using Rango = std::pair<QString, QString>;

    RampaMostrada(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas, QObject* padre = nullptr);

    dataset::MemTable& TablaRegistro() const override;
    // A stored ramp is there (one being inserted is not counted until posted).
    bool Cargado() const override;

    // A new record was prepared: both change lists empty.
    void Inicializa();

    // A posted agency row: nothing when either end trims to empty.
    void AnadeRangoAgencias(const QString& inicio, const QString& fin);
    void BorraRangoAgencias(const QString& inicio, const QString& fin);
    void AnadeRutaDis(const QString& ruta);
    void BorraRutaDis(const QString& ruta);

    // The lists under the names of the parameters they feed.
    RampasAgenciasStructArray arrRA() const;
    RampasAgenciasStructArray arrRABorr() const;
    remoting::StringArray arrRRD() const;
    remoting::StringArray arrRRDBorr() const;
    bool SinCambios() const { return m_rangos.vacio() && m_rutas.vacio(); }

    // GrabaRampas with the ramp's values and the lists; the server's code, 0 when saved. The lists
    // are emptied only by a save.
    int Graba(IMantenimientosService& servicio, const QString& agencia, const QString& codigo, const QString& operativa,
              const QString& descripcion, bool insercion);

private:
    ConjuntoCambios<Rango, Rango> m_rangos;
    ConjuntoCambios<QString, QString> m_rutas;
};
