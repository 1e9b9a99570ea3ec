// Qt implementations of the platform services.
#pragma once
