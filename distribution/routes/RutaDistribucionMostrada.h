#pragma once

#include "data/ConjuntoCambios.h"
#include "base/appGlobales.h"
#include "framework/forms/RegistroMostrado.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>
#include <utility>

class IMantenimientosService;

// A postcode range of a route; the route is set only in the conflicts the server answers.
struct RangoCPRuta {
    QString ini, fin, ruta;
};

struct RepartidorRuta {
    QString cod;
    bool predeterminado = false;
};

// What one call of GrabaRutasDistribucion sends.
struct PeticionRutaDistribucion {
    QString codAge, cod, des, des2, grupo, aplicable;
    bool asignacionAutomatica = false;
    bool insert = true;
    bool sobrescribir = false;
    QList<RangoCPRuta> cp, cpBorr;
    QStringList tiposServ, tiposServBorr;
    QList<RepartidorRuta> repartidores;
    QStringList repartidoresBorr;
};

// What the save of the shown route asks of the rest: the call, the question and the message.
struct ContextoGrabacionRuta {
    // Sends the request; the server's code and its conflicting ranges, none when the answer was
    // lost after the request left (the clerk told already).
    std::function<std::optional<int>(const PeticionRutaDistribucion&, QList<RangoCPRuta>& conflictos)> envia;
    // Yes to the question.
    std::function<bool(const QString& texto)> pregunta;
    std::function<void(const QString& texto)> informa;
};

// The distribution route shown in its edit window (the row of tbRutasDistribucion): the ranges,
// service types and couriers added and removed since the record was prepared, keyed by code, and
// the save that sends them with the route in one call. The couriers' list holds the route's whole
// set, each with its default flag.
class RutaDistribucionMostrada : public RegistroMostrado {
    Q_OBJECT

public:
    enum class Grabacion { Grabada, SinPredeterminado, Rechazada };

    RutaDistribucionMostrada(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas, QObject* padre = nullptr);

    dataset::MemTable& TablaRegistro() const override;
    // A stored route is there (one being inserted is not counted until posted).
    bool Cargado() const override;

    // Starts afresh for a prepared record: the couriers of its rows and, in a copy, the copied
    // ranges and service types as additions.
    void Inicia(TModoDatos modo, dataset::MemTable& cps, dataset::MemTable& tiposServ, dataset::MemTable& repartidores);

    void AnadeCP(const QString& ini, const QString& fin);
    void BorraCP(const QString& ini, const QString& fin);
    void AnadeTipoServ(const QString& cod);
    void BorraTipoServ(const QString& cod);
    // A posted courier row: listed once, its flag the row's.
    void AnadeRepartidor(const QString& cod, bool predeterminado);
    void BorraRepartidor(const QString& cod);

    const QList<RangoCPRuta>& CP() const { return m_cp.anadidas(); }
    const QList<RangoCPRuta>& CPBorr() const { return m_cp.borradas(); }
    const QStringList& TiposServ() const { return m_tiposServ.anadidas(); }
    const QStringList& TiposServBorr() const { return m_tiposServ.borradas(); }
    const QList<RepartidorRuta>& Repartidores() const { return m_repartidores.anadidas(); }
    QStringList RepartidoresBorr() const;

    // Couriers listed and none of them the default.
    bool FaltaPredeterminado() const;

    // The lists into the request whose route fields the caller filled, then the call: a conflict
    // answer asks whether to overwrite and sends again with boSobrescribir; a refusal shows its
    // text. The lists stay as they were after a refusal.
    Grabacion Graba(PeticionRutaDistribucion peticion, const ContextoGrabacionRuta& contexto) const;

    // The call of the maintenance service: its code, the conflicts filled.
    static int Envia(IMantenimientosService& servicio, const PeticionRutaDistribucion& peticion, QList<RangoCPRuta>& conflictos);
    static QString PreguntaConflictos(const QList<RangoCPRuta>& conflictos);
    static QString TextoCodigo(int codigo);
    static inline const QString SinPredeterminado = QStringLiteral("Debe marcar un repartidor predeterminado para recogidas");

private:
    ConjuntoCambios<std::pair<QString, QString>, RangoCPRuta> m_cp;
    ConjuntoCambios<QString, QString> m_tiposServ;
    ConjuntoCambios<QString, RepartidorRuta> m_repartidores;
};
