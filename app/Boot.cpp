// Boot sequence of the client; filled in with the application layer.
