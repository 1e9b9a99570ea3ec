// The rules record: word numbers of TGameRules (see foundation/context.h).
#pragma once
