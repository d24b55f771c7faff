#pragma once

#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "service/ILoginService.h"
#include "service/ScriptsFacturacionStructArray.h"
#include "service/VarGenCarburantePrecioStructArray.h"

#include <QtCore/QStringList>

#include <functional>

// A server-side LoginService for tests: notes each call and what it received, answers with the
// values set beforehand, and throws what `fault` throws.
class FakeLoginService final : public ILoginService {
public:
    QStringList calls;
    std::function<void()> fault;

    // What Login received and answers.
    QStringList loginIn;
    bool loginResult = true;
    std::optional<QByteArray> perfil = QByteArray("\x01\x02perfil", 8);
    QString cod = QStringLiteral("U01"), nom = QStringLiteral("Señor Pérez"), codAge = QStringLiteral("028"),
            codCR = QStringLiteral("CR1"), tipo = QStringLiteral("2"), version = QStringLiteral("0.09.04"),
            urlUpdater = QStringLiteral("https://updates.example/velda"), error;
    bool multiDel = true, modoDemo = false;
    int numDiasUltSinc = 15, sessionDuration = 3600;

    // LoginFactu's arrays.
    std::optional<VarGenCarburantePrecioStructArray> precios, preciosBorr;
    std::optional<ScriptsFacturacionStructArray> scripts;

    // The Data Abstract calls.
    std::optional<remoting::StringArray> tableNames;
    std::optional<remoting::TableRequestInfoArray> tableRequests;
    std::optional<QByteArray> dataStream = QByteArray("tables");
    std::optional<remoting::DataParameterArray> commandOut;
    core::DateTime fechaAnt;

    bool Login(const QString& strUsuario, const QString& strPass, const QString& strModo, bool boPassNuevo, const QString& strNomEquipo,
               const QString& strIPLocal, bool boVerificaCodigo, const QString& strCodigoVerificacion, std::optional<QByteArray>& bPerfil,
               QString& strCod, QString& strNom, QString& strCodAge, QString& strCodCR, QString& strTipo, bool& boMultiDel,
               QString& strVersion, QString& strURLNorvUpdater, int& intNumDiasUltSinc, int& intSessionDuration, bool& boModoDemo,
               QString& strError) override
    {
        note(QStringLiteral("Login"));
        loginIn = {strUsuario, strPass, strModo, flag(boPassNuevo), strNomEquipo, strIPLocal, flag(boVerificaCodigo), strCodigoVerificacion};
        bPerfil = perfil;
        strCod = cod;
        strNom = nom;
        strCodAge = codAge;
        strCodCR = codCR;
        strTipo = tipo;
        boMultiDel = multiDel;
        strVersion = version;
        strURLNorvUpdater = urlUpdater;
        intNumDiasUltSinc = numDiasUltSinc;
        intSessionDuration = sessionDuration;
        boModoDemo = modoDemo;
        strError = error;
        return loginResult;
    }
    bool LoginCli(const QString&, const QString&, const QString&, bool, const QString&, const QString&, std::optional<QByteArray>&,
                  QString&, QString&, QString&, QString&, QString&, QString&, int&, int&, bool&, QString&) override
    {
        return note(QStringLiteral("LoginCli"));
    }
    bool LoginDep(const QString&, const QString&, const QString&, const QString&, bool, const QString&, const QString&,
                  std::optional<QByteArray>&, QString&, QString&, QString&, QString&, QString&, QString&, QString&, int&, int&, bool&,
                  QString&) override
    {
        return note(QStringLiteral("LoginDep"));
    }
    bool LoginImg(const QString&, const QString&, QString&, QString&, QString&) override { return note(QStringLiteral("LoginImg")); }
    bool LoginSimple(const QString&, const QString&, const QString&, const QString&, const QString&, bool, const QString&, const QString&,
                     QString& strVersion) override
    {
        strVersion = version;
        return note(QStringLiteral("LoginSimple"));
    }
    bool LoginCliSimple(const QString&, const QString&, const QString&, const QString&, const QString&, QString&) override
    {
        return note(QStringLiteral("LoginCliSimple"));
    }
    bool LoginDepSimple(const QString&, const QString&, const QString&, const QString&, const QString&, const QString&, QString&) override
    {
        return note(QStringLiteral("LoginDepSimple"));
    }
    bool LoginMovilidad(const QString&, const QString&, const QString&, bool&, QString&, QString&, int&, QString&, QString&, QString&,
                        QString&, bool&, bool&, bool&, bool&) override
    {
        return note(QStringLiteral("LoginMovilidad"));
    }
    bool LoginUsuMovilidad(const QString&, const QString&, QString&, QString&, QString&, QString&, QString&, QString&, int&, QString&,
                           QString&, bool&, QString&) override
    {
        return note(QStringLiteral("LoginUsuMovilidad"));
    }
    bool LoginPDALector(const QString&, const QString&, bool, QString&, QString&, QString&, QString&, int&, QString&, QString&, QString&,
                        QString&) override
    {
        return note(QStringLiteral("LoginPDALector"));
    }
    bool LoginImgSimple(const QString&, const QString&, const QString&, const QString&, QString&, QString&) override
    {
        return note(QStringLiteral("LoginImgSimple"));
    }
    bool CaducidadPassword(core::DateTime dtFechaAnt) override
    {
        fechaAnt = dtFechaAnt;
        return note(QStringLiteral("CaducidadPassword"));
    }
    bool LoginFactu(const QString&, const QString&, bool, int, qint64, qint64, QString&, QString& strVersion, QString&, QString&, QString&,
                    int&, QString&, QString&, QString&, std::optional<VarGenCarburantePrecioStructArray>& arrVarGenCarburantePrecio,
                    std::optional<VarGenCarburantePrecioStructArray>& arrVarGenCarburantePrecioBorr,
                    std::optional<ScriptsFacturacionStructArray>& arrScriptsFactu) override
    {
        strVersion = version;
        arrVarGenCarburantePrecio = precios;
        arrVarGenCarburantePrecioBorr = preciosBorr;
        arrScriptsFactu = scripts;
        return note(QStringLiteral("LoginFactu"));
    }
    bool LoginSincFactu(const QString&, const QString&, const QString&, int, qint64, qint64, QString&, QString&, QString&, QString&,
                        QString&, int&, QString&, QString&, bool&, QString&, std::optional<VarGenCarburantePrecioStructArray>&,
                        std::optional<VarGenCarburantePrecioStructArray>&, std::optional<ScriptsFacturacionStructArray>&) override
    {
        return note(QStringLiteral("LoginSincFactu"));
    }
    void LogoutSincFactu() override { note(QStringLiteral("LogoutSincFactu")); }
    bool HayQueVerificarUsuario(const QString&, const QString&, const QString&) override
    {
        return note(QStringLiteral("HayQueVerificarUsuario"));
    }
    bool VerificaUsuario(const QString&, const QString&) override { return note(QStringLiteral("VerificaUsuario")); }

    QString GetSchema(const QString& aFilter) override
    {
        note(QStringLiteral("GetSchema"));
        return QStringLiteral("schema of ") + aFilter;
    }
    std::optional<QByteArray> GetData(const std::optional<remoting::StringArray>& aTableNameArray,
                                      const std::optional<remoting::TableRequestInfoArray>& aTableRequestInfoArray) override
    {
        note(QStringLiteral("GetData"));
        tableNames = aTableNameArray;
        tableRequests = aTableRequestInfoArray;
        return dataStream;
    }
    std::optional<QByteArray> UpdateData(const std::optional<QByteArray>& aDelta) override
    {
        note(QStringLiteral("UpdateData"));
        return aDelta;
    }
    int ExecuteCommand(const QString&, const std::optional<remoting::DataParameterArray>& aParameterArray) override
    {
        note(QStringLiteral("ExecuteCommand"));
        return aParameterArray ? aParameterArray->Count() : -1;
    }
    int ExecuteCommandEx(const QString&, const std::optional<remoting::DataParameterArray>&,
                         std::optional<remoting::DataParameterArray>& aOutputParameters) override
    {
        note(QStringLiteral("ExecuteCommandEx"));
        aOutputParameters = commandOut;
        return 7;
    }
    QString GetTableSchema(const std::optional<remoting::StringArray>&) override { return noteText(QStringLiteral("GetTableSchema")); }
    QString GetCommandSchema(const std::optional<remoting::StringArray>&) override { return noteText(QStringLiteral("GetCommandSchema")); }
    std::optional<QByteArray> SQLGetData(const QString&, bool, int) override
    {
        note(QStringLiteral("SQLGetData"));
        return std::nullopt;
    }
    std::optional<QByteArray> SQLGetDataEx(const QString&, bool, int, const QString&) override
    {
        note(QStringLiteral("SQLGetDataEx"));
        return std::nullopt;
    }
    int SQLExecuteCommand(const QString&) override { return note(QStringLiteral("SQLExecuteCommand")) ? 1 : 0; }
    int SQLExecuteCommandEx(const QString&, const QString&) override { return note(QStringLiteral("SQLExecuteCommandEx")) ? 1 : 0; }
    QString GetDatasetScripts(const QString&) override { return noteText(QStringLiteral("GetDatasetScripts")); }
    void RegisterForDataChangeNotification(const QString&) override { note(QStringLiteral("RegisterForDataChangeNotification")); }
    void UnregisterForDataChangeNotification(const QString&) override { note(QStringLiteral("UnregisterForDataChangeNotification")); }

private:
    static QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
    bool note(const QString& method)
    {
        calls.append(method);
        if (fault)
            fault();
        return true;
    }
    QString noteText(const QString& method)
    {
        note(method);
        return method;
    }
};
