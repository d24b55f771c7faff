#pragma once

#include "server/DataAbstractServer.h"
#include "server/Logins.h"
#include "service/LoginServiceSkeleton.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <chrono>
#include <mutex>

namespace server {


// LoginService of the stand-in: the branch-user, customer and department logins, interactive
// (with the refusal codes in strError and the profile stream) and simple (for silent re-logins;
// LoginSimple notes "strCod;strNomBD;strServer;strAgeMultidel;strCenRegMultidel" in the call log).
// A successful login opens the session of the request's client id. The logins of the system's
// other clients are not served.
class LoginService final : public DataAbstractServer<LoginServiceSkeleton> {
public:
    explicit LoginService(ServerContext& context);

    // The methods that work without a session.
    static QSet<QString> openMethods();

    bool Login(const QString& strUsuario, const QString& strPass, const QString& strModo, bool boPassNuevo,
               const QString& strNomEquipo, const QString& strIPLocal, bool boVerificaCodigo, const QString& strCodigoVerificacion,
               std::optional<QByteArray>& bPerfil, QString& strCod, QString& strNom, QString& strCodAge, QString& strCodCR,
               QString& strTipo, bool& boMultiDel, QString& strVersion, QString& strURLNorvUpdater, int& intNumDiasUltSinc,
               int& intSessionDuration, bool& boModoDemo, QString& strError) override;
    bool LoginCli(const QString& strCodAge, const QString& strCliente, const QString& strPass, bool boPassNuevo,
                  const QString& strNomEquipo, const QString& strIPLocal, std::optional<QByteArray>& bPerfil, QString& strCodAgeOut,
                  QString& strCod, QString& strNom, QString& strCodCR, QString& strVersion, QString& strURLNorvUpdater,
                  int& intNumDiasUltSinc, int& intSessionDuration, bool& boModoDemo, QString& strError) override;
    bool LoginDep(const QString& strCodAge, const QString& strCodCli, const QString& strDepartamento, const QString& strPass,
                  bool boPassNuevo, const QString& strNomEquipo, const QString& strIPLocal, std::optional<QByteArray>& bPerfil,
                  QString& strCodAgeOut, QString& strCodCliOut, QString& strCod, QString& strNom, QString& strCodCR,
                  QString& strVersion, QString& strURLNorvUpdater, int& intNumDiasUltSinc, int& intSessionDuration,
                  bool& boModoDemo, QString& strError) override;
    bool LoginSimple(const QString& strCod, const QString& strPass, const QString& strModo, const QString& strNomBD,
                     const QString& strServer, bool boEjecSQL, const QString& strAgeMultidel, const QString& strCenRegMultidel,
                     QString& strVersion) override;
    bool LoginCliSimple(const QString& strCodAge, const QString& strCod, const QString& strPass, const QString& strNomBD,
                        const QString& strServer, QString& strVersion) override;
    bool LoginDepSimple(const QString& strCodAge, const QString& strCodCli, const QString& strCod, const QString& strPass,
                        const QString& strNomBD, const QString& strServer, QString& strVersion) override;
    void LogoutSincFactu() override;

private:
    void answerCommon(QString& version, QString& updaterUrl, int& daysWithoutSync, int& sessionDuration, bool& demo) const;
    // The password is right, or a new one comes for an expired one whose current password this
    // client gave before (the refusal with code 6).
    bool passwordAccepted(const LoginRecord& login, const QString& password, bool newPassword);
    // The client gave the right current password of an expired one: the refusal with code 6.
    void noteExpiredProven(const LoginRecord& login);
    // The new password replaces the expired one; the proof is used up.
    void replaceExpired(const LoginRecord& login, const QString& password);
    // A customer's or department's login checked as both kinds are: the refusal code in error, or
    // the login with its session open (an expired password replaced by the new one).
    std::optional<LoginRecord> customerLogin(LoginKind kind, const QString& codAge, const QString& codCli, const QString& cod,
                                             const QString& password, bool newPassword, QString& error);
    // False, with no session opened or changed, when the client id's live session is another login's.
    bool openSession(const LoginRecord& login, const QString& codAgencia, const QString& codCentroRegional,
                     const QString& baseDatos);

    struct Proof {
        QString loginId;
        std::chrono::steady_clock::time_point at;
    };
    std::mutex m_proofsMutex;
    QHash<QString, Proof> m_expiredProven; // by upper-case client id
};

} // namespace server
