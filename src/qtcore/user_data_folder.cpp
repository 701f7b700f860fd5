#include "qtcore/user_data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

std::string UserDataFolder()
{
    // The location follows the application's names; they are set for this one question and
    // put back, so the settings and whatever else reads them keep their own.
    const QString organization = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("kalomax"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setOrganizationName(organization);
    QCoreApplication::setApplicationName(application);
    return QFile::encodeName(QDir::toNativeSeparators(folder)).toStdString();
}
